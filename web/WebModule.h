// What the program asks of the web engine, which lives in a module of its own (zauchnik-web.so) loaded on first use.
#pragma once
#include "web/Download.h"
#include "web/View.h"
#include "web/ViewOptions.h"

class QWidget;

// The web engine makes an OpenGL context for all windows when its libraries
// are loaded before the application starts, and that alone costs more than the
// rest of the start-up. So the program does not link it: the first word or page
// loads this module. Only these interfaces cross over (Download, ViewOptions,
// View and Module), all inline.
namespace web {

class Module {
public:
    virtual ~Module() = default;
    virtual View *createView(QWidget *parent, const ViewOptions &options) = 0;
};

// The module's one exported function: `extern "C" Module *zauch_web_module()`.
inline constexpr char kEntryPoint[] = "zauch_web_module";
using EntryPoint = Module *(*)();
inline constexpr char kModuleFileName[] = "zauchnik-web.so";

} // namespace web
