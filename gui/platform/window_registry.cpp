#include "gui/platform/window_registry.h"

#include "gui/platform/busy_cursor.h"
#include "gui/platform/tool_window.h"

namespace velmora::gui {

WindowRegistry::~WindowRegistry() {
    for (auto& [name, window] : windows_)
        if (window) delete window.data();
}

void WindowRegistry::add(const QString& name, Factory factory) {
    factories_[key(name)] = std::move(factory);
    displayNames_[key(name)] = name;
}

bool WindowRegistry::available(const QString& name) const {
    return factories_.count(key(name)) != 0;
}

ToolWindow* WindowRegistry::find(const QString& name) const {
    const auto it = windows_.find(key(name));
    return it == windows_.end() ? nullptr : it->second.data();
}

ToolWindow* WindowRegistry::instance(const QString& name) {
    if (ToolWindow* w = find(name)) return w;
    const auto f = factories_.find(key(name));
    if (f == factories_.end()) return nullptr;
    ToolWindow* w = whileBusy(f->second);  // creating a large window takes a moment
    windows_[key(name)] = w;
    return w;
}

ToolWindow* WindowRegistry::open(const QString& name) {
    ToolWindow* w = instance(name);
    if (!w) return nullptr;
    if (w->isMinimized()) w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QStringList WindowRegistry::names() const {
    QStringList list;
    for (const auto& [k, name] : displayNames_) list << name;
    return list;
}

}  // namespace velmora::gui
