// The URL schemes the program's documents are served under, for the web engine's side and a word page's rules.
#pragma once

namespace web {

// Documents are served through URL schemes of our own, so one of any size
// loads (setContent gives up past 2 MB). The second scheme is for pages from
// the network: it has no local-file rights.
inline constexpr char kDocumentScheme[] = "zauch-doc";
inline constexpr char kRemoteScheme[] = "zauch-web";

} // namespace web
