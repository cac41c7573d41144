// The web module itself: the Module the program gets from zauchnik-web.so, and the page process links in.
#pragma once
#include "web/WebModule.h"
#include "web/engine/DocumentStore.h"

#include <QPointer>

namespace web::engine {

class DocHandler;

// One for the process, made by the first call of the entry point: the
// schemes are registered then, before the engine's first profile exists.
// It holds the documents of every view, and the handlers of the engine's
// default profile, which the views without a profile of their own share.
class WebModule final : public Module {
public:
    WebModule();
    View *createView(QWidget *parent, const ViewOptions &options) override;

private:
    DocumentStore m_store;
    QPointer<DocHandler> m_defaultRemoteHandler; // the default profile's, once put on it
};

} // namespace web::engine

// The module's one exported function (web::kEntryPoint).
extern "C" Q_DECL_EXPORT web::Module *zauch_web_module();
