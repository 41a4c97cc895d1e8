// Window test support: the application object for a test program, a fixture with a shown window, and closers
// for modal boxes and menus.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "bench/application.h"
#include "bench/op_box.h"
#include "support/test_support.h"

namespace zorvan::testing {

// Creates the application object before the first test (after setting LC_ALL to `locale`, so
// that QLocale::system() reads it) and destroys it after the last.
class QtEnvironment : public ::testing::Environment {
public:
    explicit QtEnvironment(const char* locale) : locale_(locale) {}
    void SetUp() override {
        setenv("LC_ALL", locale_, 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<TZorvanApplication>(argc_, argv_);
        FeedRegionalSeparators();
    }
    void TearDown() override { app_.reset(); }

private:
    const char* locale_;
    int argc_ = 1;
    char name_[16] = "window_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<TZorvanApplication> app_;
};

// A fixture whose every test has a new window, shown and active, in `box`.
class OpBoxTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = std::make_unique<TOpBox>();
        box->show();
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    }
    void TearDown() override {
        box.reset();
        EngineTest::TearDown();
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    std::unique_ptr<TOpBox> box;
};

// While it lives, closes every modal message box with its OK button and records the last one.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        timer_.setInterval(kPollMilliseconds);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            ++count;
            title = box->windowTitle();
            text = box->text();
            detailedText = box->detailedText();
            icon = box->icon();
            modal = box->isModal();
            if (whileShown) whileShown();
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

    int count = 0;  // boxes closed so far
    QString title;
    QString text;
    QString detailedText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    std::function<void()> whileShown;  // runs while a box shows, before it is closed

private:
    static constexpr int kPollMilliseconds = 10;
    QTimer timer_;
};

// While it lives, picks the action `choice` in every popup menu that opens (its text without the
// '&' of a mnemonic and without the shortcut shown after a tab), recording what it found.
class MenuChooser {
public:
    explicit MenuChooser(QString choice) : choice_(std::move(choice)) {
        timer_.setInterval(kPollMilliseconds);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible()) return;
            ++count;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                QString shown = action->text().section(QLatin1Char('\t'), 0, 0);
                shown.remove(QLatin1Char('&'));
                if (shown == choice_) chosen = action;
            }
            found = chosen != nullptr;
            enabled = chosen != nullptr && chosen->isEnabled();
            if (enabled) chosen->trigger();
            menu->close();
        });
        timer_.start();
    }

    int count = 0;         // menus seen so far
    bool found = false;    // the last menu held the action
    bool enabled = false;  // ... and it could be chosen

private:
    static constexpr int kPollMilliseconds = 10;
    QString choice_;
    QTimer timer_;
};

}  // namespace zorvan::testing
