// The toolkit's own texts (dialog buttons, file dialogs, web view menus) in Russian.
#pragma once

namespace desktop {

// The interface is Russian by design, so the toolkit speaks Russian too,
// whatever the system's language: Qt's translations of its own texts are
// installed into the application, and numbers and dates read the Russian way.
// Where the translations are missing the toolkit stays English. Needs the
// application object.
void installRussianTranslations();

} // namespace desktop
