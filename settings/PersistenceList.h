// A persistence list: which properties of a window or field are kept under which keys of a settings section.
#pragma once
#include <QStringView>
#include <span>

namespace settings {

// left and top: the window's outer position; width and height: its size;
// text: a line edit's text.
enum class Property { Left, Top, Width, Height, Text };

struct PersistedProperty {
    Property property;
    QStringView key;
};

// Read when the window is made (each key with the property's current value
// as the default), written when it goes, in this order.
struct PersistenceList {
    QStringView section;
    std::span<const PersistedProperty> properties;
};

} // namespace settings
