// The mask strip of the dictionary editor: the label "Маска:" and the field holding the dictionary's display mask.
#include "editor/MaskStrip.h"

#include "platform/Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace editor {

MaskStrip::MaskStrip(QWidget *parent) : QWidget(parent)
{
    setFont(platform::msSansSerif(8));
    setFixedHeight(21);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    label = new QLabel(QStringLiteral("Маска:"), this);
    label->setFixedWidth(40);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label);

    // Starts empty at every start; the mask lives only in this field.
    maskField = new QLineEdit(this);
    maskField->setAlignment(Qt::AlignLeft);
    maskField->setFixedHeight(21);
    row->addWidget(maskField, 1);
}

} // namespace editor
