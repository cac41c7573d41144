// The time and display settings groups: what they show at start and what each change stores.
#include "app/ProgramFolders.h"
#include "files/Codec.h"
#include "files/IniFile.h"
#include "settings/DisplaySettingsBox.h"
#include "settings/TimeSettingsBox.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::cp;

class TimePanel : public testsupport::GuiTest {
protected:
    QWidget host;
    std::unique_ptr<settings::TimeSettingsBox> group;
    settings::TimeSettingsBox *p = nullptr;

    void start()
    {
        group = std::make_unique<settings::TimeSettingsBox>(&host, settingsFile);
        p = group.get();
    }
    QString stored(const char *key) { return settingsFile.file().readString("Настройки времени", key, "<missing>"); }
    // Enabled states of the interval, from and to fields.
    std::vector<bool> enabled()
    {
        return {p->intervalField()->isEnabled(), p->fromField()->isEnabled(), p->toField()->isEnabled()};
    }
};

class DisplayPanel : public testsupport::GuiTest {
protected:
    QWidget host;
    std::unique_ptr<settings::DisplaySettingsBox> group;
    settings::DisplaySettingsBox *p = nullptr;

    void start()
    {
        group = std::make_unique<settings::DisplaySettingsBox>(&host, settingsFile);
        p = group.get();
    }
};

} // namespace

TEST_F(TimePanel, FirstStartChoosesIntervalAndStoresModeZeroOnly)
{
    start();
    EXPECT_EQ(group->title(), "Настройки времени");
    EXPECT_EQ(group->geometry(), QRect(5, 35, 225, 145));
    EXPECT_TRUE(p->fixedButton()->isChecked());
    EXPECT_EQ(enabled(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(p->intervalField()->text(), "");
    EXPECT_EQ(settingsText(), cp("[Настройки времени]\r\nПоказ=0\r\n"));
}

TEST_F(TimePanel, ControlsHaveTheirCaptionsPlacesAndTabOrder)
{
    start();
    EXPECT_EQ(p->rangeButton()->text(), "В пределах    от");
    EXPECT_EQ(p->manualButton()->text(), "Только вручную");
    EXPECT_EQ(p->toLabel()->text(), "до");
    EXPECT_EQ(p->fixedButton()->geometry(), QRect(10, 20, 104, 20)); // widened up to the fields, for the whole caption
    EXPECT_EQ(p->manualButton()->geometry(), QRect(10, 70, 104, 20));
    EXPECT_EQ(p->intervalField()->geometry(), QRect(115, 20, 35, 20));
    EXPECT_EQ(p->toField()->geometry(), QRect(175, 45, 35, 20));
    EXPECT_EQ(p->toLabel()->geometry(), QRect(155, 47, 15, 20));
    // The keyboard goes row by row, as the eye does.
    EXPECT_EQ(p->fixedButton()->nextInFocusChain(), p->intervalField());
    EXPECT_EQ(p->intervalField()->nextInFocusChain(), p->rangeButton());
    EXPECT_EQ(p->rangeButton()->nextInFocusChain(), p->fromField());
    EXPECT_EQ(p->fromField()->nextInFocusChain(), p->toField());
    EXPECT_EQ(p->toField()->nextInFocusChain(), p->manualButton());
    // The unit stands beside the interval and under the range; no field has moved.
    const QList<QLabel *> units = p->findChildren<QLabel *>();
    QList<QRect> unitPlaces;
    for (QLabel *l : units)
        if (l->text() == "мин")
            unitPlaces << l->geometry();
    EXPECT_EQ(unitPlaces, (QList<QRect>{{155, 20, 30, 20}, {180, 65, 30, 20}}));
}

TEST_F(TimePanel, StoredChoiceAndTextsAreShown)
{
    struct {
        const char *file;
        int checked;
        std::vector<bool> enabled;
    } cases[] = {
        {"[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=10\r\nИнтервал=3\r\n", 1, {false, true, true}},
        {"[Настройки времени]\r\nПоказ=2\r\nОт=5\r\n", 2, {false, false, false}},
        {"[Настройки времени]\r\nПоказ=0abc\r\n", 0, {true, false, false}},
    };
    for (auto &c : cases) {
        writeSettings(cp(c.file));
        start();
        QRadioButton *buttons[] = {p->fixedButton(), p->rangeButton(), p->manualButton()};
        EXPECT_TRUE(buttons[c.checked]->isChecked()) << c.file;
        EXPECT_EQ(enabled(), c.enabled) << c.file;
        EXPECT_EQ(stored("Показ"), QString::number(c.checked)) << c.file; // written back as a clean number
        group.reset();
    }
    writeSettings(cp("[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=10\r\nИнтервал=3\r\n"));
    start();
    EXPECT_EQ(p->intervalField()->text(), "3");
    EXPECT_EQ(p->fromField()->text(), "5");
    EXPECT_EQ(p->toField()->text(), "10");
}

TEST_F(TimePanel, AModeOutsideTheChoicesClicksNothingAndStoresNothing)
{
    const std::string file = cp("[Настройки времени]\r\nПоказ=7\r\nИнтервал=4\r\n");
    writeSettings(file);
    start();
    EXPECT_TRUE(p->fixedButton()->isChecked()); // marked from its creation
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, false}));
    EXPECT_EQ(p->intervalField()->text(), "4");
    EXPECT_EQ(settingsText(), file);
}

TEST_F(TimePanel, EveryKeystrokeStoresTheFieldsWholeTextAndLettersAreRefused)
{
    start();
    p->intervalField()->setFocus();
    QTest::keyClicks(p->intervalField(), "1a2");
    EXPECT_EQ(p->intervalField()->text(), "12");
    EXPECT_EQ(stored("Интервал"), "12");
    QTest::keyClick(p->intervalField(), Qt::Key_Backspace);
    EXPECT_EQ(stored("Интервал"), "1");
    QTest::keyClick(p->intervalField(), Qt::Key_Backspace);
    EXPECT_EQ(stored("Интервал"), ""); // an empty value, still present

    // From greater than to is stored as typed.
    QTest::mouseClick(p->rangeButton(), Qt::LeftButton);
    EXPECT_EQ(stored("Показ"), "1");
    QTest::keyClicks(p->fromField(), "9");
    QTest::keyClicks(p->toField(), "2");
    EXPECT_EQ(stored("От"), "9");
    EXPECT_EQ(stored("До"), "2");
}

TEST_F(TimePanel, ManualDisablesAllFieldsButKeepsTheirTexts)
{
    writeSettings(cp("[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=10\r\n"));
    start();
    QTest::mouseClick(p->manualButton(), Qt::LeftButton);
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, false}));
    EXPECT_EQ(stored("Показ"), "2");
    QTest::mouseClick(p->rangeButton(), Qt::LeftButton);
    EXPECT_EQ(enabled(), std::vector<bool>({false, true, true}));
    EXPECT_EQ(p->fromField()->text(), "5");
    EXPECT_EQ(stored("От"), "5");
}

TEST_F(DisplayPanel, FirstStartClearsEveryBoxAndWritesNothing)
{
    start();
    EXPECT_EQ(group->title(), "Настройки показа");
    EXPECT_EQ(group->geometry(), QRect(240, 35, 175, 145));
    ASSERT_EQ(p->checkBoxes().size(), 5);
    const char *captions[] = {"Вразброс", "Не повторять", "Скрывать перевод", "Звук", "Слово <-> перевод"};
    const QRect geos[] = {
        {10, 20, 100, 20}, {10, 45, 130, 20}, {10, 70, 120, 20}, {10, 95, 50, 20}, {10, 120, 130, 20}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p->checkBoxes()[i]->text(), captions[i]);
        EXPECT_EQ(p->checkBoxes()[i]->geometry(), geos[i]);
        EXPECT_FALSE(p->checkBoxes()[i]->isChecked());
        if (i < 4)
            EXPECT_EQ(p->checkBoxes()[i]->nextInFocusChain(), p->checkBoxes()[i + 1]);
    }
    EXPECT_EQ(settingsText(), "");
}

TEST_F(DisplayPanel, AnyNonZeroStoredValueShowsATick)
{
    writeSettings(cp("[Настройки показа]\r\nВразброс=2\r\nНе повторять=-1\r\nСкрывать перевод=0\r\nЗвук=x\r\nслово <-> "
                     "ПЕРЕВОД=1\r\n"));
    start();
    std::vector<bool> ticked;
    for (QCheckBox *b : p->checkBoxes())
        ticked.push_back(b->isChecked());
    EXPECT_EQ(ticked, std::vector<bool>({true, true, false, false, true}));
}

TEST_F(DisplayPanel, EachClickStoresOneOrZeroUnderTheCaption)
{
    writeSettings(cp("[Настройки показа]\r\nВразброс=2\r\n"));
    start();
    QCheckBox *random = p->checkBoxes()[0];
    QTest::mouseClick(random, Qt::LeftButton);
    EXPECT_EQ(settingsFile.file().readString("Настройки показа", "Вразброс"), "0");
    QTest::mouseClick(random, Qt::LeftButton);
    EXPECT_EQ(settingsFile.file().readString("Настройки показа", "Вразброс"), "1");
    QTest::mouseClick(p->checkBoxes()[4], Qt::LeftButton);
    EXPECT_EQ(settingsFile.file().readString("Настройки показа", "Слово <-> перевод"), "1");
}
