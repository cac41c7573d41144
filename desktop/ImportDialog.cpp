// The import's window: a preview of the notes, the fields that make word and translation, the deck and the tag, and how spreadsheet text is read.
#include "desktop/ImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace desktop {

namespace {

constexpr char kSeparators[] = {'\t', ';', ','};

// A field's text in a cell: one line, not too long.
QString cellText(QString text)
{
    text.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
    return text.size() > 200 ? text.left(199) + u'…' : text;
}

} // namespace

ImportDialog::ImportDialog(const ImportRequest &request, QWidget *parent)
    : QDialog(parent), m_reread(request.reread), m_hasLayout(request.layout.has_value())
{
    setWindowTitle(QStringLiteral("Импорт — %1").arg(request.fileName));
    auto *lay = new QVBoxLayout(this);

    if (m_hasLayout) {
        auto *group = new QGroupBox(QStringLiteral("Как читать таблицу"), this);
        auto *row = new QHBoxLayout(group);
        m_separator = new QComboBox(group);
        m_separator->addItems({QStringLiteral("табуляция"), QStringLiteral("точка с запятой"), QStringLiteral("запятая")});
        m_separator->setCurrentIndex(int(std::find(std::begin(kSeparators), std::end(kSeparators),
                                                   request.layout->separator) - std::begin(kSeparators)) % 3);
        m_encoding = new QComboBox(group);
        m_encoding->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1251")});
        m_encoding->setCurrentIndex(request.layout->utf8 ? 0 : 1);
        m_header = new QCheckBox(QStringLiteral("Первая строка — &названия столбцов"), group);
        m_header->setChecked(request.layout->header);
        auto *separatorLabel = new QLabel(QStringLiteral("&Разделитель:"), group);
        separatorLabel->setBuddy(m_separator);
        auto *encodingLabel = new QLabel(QStringLiteral("&Кодировка:"), group);
        encodingLabel->setBuddy(m_encoding);
        row->addWidget(separatorLabel);
        row->addWidget(m_separator);
        row->addSpacing(12);
        row->addWidget(encodingLabel);
        row->addWidget(m_encoding);
        row->addSpacing(12);
        row->addWidget(m_header);
        row->addStretch();
        lay->addWidget(group);
        connect(m_separator, &QComboBox::currentIndexChanged, this, &ImportDialog::reread);
        connect(m_encoding, &QComboBox::currentIndexChanged, this, &ImportDialog::reread);
        connect(m_header, &QCheckBox::toggled, this, &ImportDialog::reread);
    }

    auto *form = new QFormLayout;
    m_word = new QComboBox(this);
    m_translation = new QComboBox(this);
    m_deck = new QComboBox(this);
    m_tag = new QComboBox(this);
    form->addRow(QStringLiteral("&Слово:"), m_word);
    form->addRow(QStringLiteral("&Перевод:"), m_translation);
    m_deckLabel = new QLabel(QStringLiteral("К&олода:"), this);
    m_deckLabel->setBuddy(m_deck);
    form->addRow(m_deckLabel, m_deck);
    m_tagLabel = new QLabel(QStringLiteral("&Метка:"), this);
    m_tagLabel->setBuddy(m_tag);
    form->addRow(m_tagLabel, m_tag);
    lay->addLayout(form);

    m_table = new QTableWidget(this);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->setAccessibleName(QStringLiteral("Первые записи"));
    lay->addWidget(m_table, 1);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lay->addWidget(m_summary);

    auto *buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Импортировать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    m_import->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);

    show(request.preview);
    resize(640, 420);
}

std::optional<TextLayout> ImportDialog::layout() const
{
    if (!m_hasLayout)
        return std::nullopt;
    TextLayout l;
    l.separator = kSeparators[qBound(0, m_separator->currentIndex(), 2)];
    l.utf8 = m_encoding->currentIndex() == 0;
    l.header = m_header->isChecked();
    return l;
}

void ImportDialog::reread()
{
    if (m_reread)
        show(m_reread(*layout()));
}

void ImportDialog::show(const ImportPreview &preview)
{
    if (!preview.problem.isEmpty()) {
        // What cannot be read so empties the table; the choices stay for the next reading.
        m_table->clear();
        m_table->setRowCount(0);
        m_table->setColumnCount(0);
        m_summary->setText(preview.problem);
        m_summary->setStyleSheet(QStringLiteral("color: #a00000"));
        m_import->setEnabled(false);
        return;
    }
    // The fields keep their choice where the new preview has them.
    const int word = m_word->count() ? m_word->currentIndex() : preview.word;
    const int translation = m_translation->count() ? m_translation->currentIndex() : preview.translation;
    m_word->clear();
    m_translation->clear();
    for (qsizetype i = 0; i < preview.fieldNames.size(); ++i) {
        const QString name = QStringLiteral("%1. %2").arg(i + 1).arg(preview.fieldNames.at(i));
        m_word->addItem(name);
        m_translation->addItem(name);
    }
    m_word->setCurrentIndex(word < m_word->count() ? word : 0);
    m_translation->setCurrentIndex(translation < m_translation->count() ? translation : qMin(1, m_translation->count() - 1));

    m_deck->clear();
    m_deck->addItem(QStringLiteral("все колоды"));
    m_deck->addItems(preview.decks);
    m_deck->setVisible(preview.decks.size() > 1);
    m_deckLabel->setVisible(preview.decks.size() > 1);
    m_tag->clear();
    m_tag->addItem(QStringLiteral("с любой меткой"));
    m_tag->addItems(preview.tags);
    m_tag->setVisible(!preview.tags.isEmpty());
    m_tagLabel->setVisible(!preview.tags.isEmpty());

    m_table->clear();
    m_table->setColumnCount(int(preview.fieldNames.size()));
    m_table->setHorizontalHeaderLabels(preview.fieldNames);
    m_table->setRowCount(int(preview.rows.size()));
    for (int r = 0; r < preview.rows.size(); ++r)
        for (int c = 0; c < preview.rows.at(r).size() && c < preview.fieldNames.size(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(cellText(preview.rows.at(r).at(c))));
    m_table->resizeColumnsToContents();
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, qMin(m_table->columnWidth(c), 260));

    m_summary->setText(QStringLiteral("Записей: %1.").arg(preview.notes));
    m_summary->setStyleSheet({});
    m_import->setEnabled(!preview.fieldNames.isEmpty() && preview.notes > 0);
}

ImportAnswer ImportDialog::answer() const
{
    ImportAnswer a;
    a.word = m_word->currentIndex();
    a.translation = m_translation->currentIndex();
    if (m_deck->count() > 2 && m_deck->currentIndex() > 0)
        a.deck = m_deck->currentText();
    if (m_tag->count() > 1 && m_tag->currentIndex() > 0)
        a.tag = m_tag->currentText();
    a.layout = layout();
    return a;
}

} // namespace desktop
