/*
 * Checks the title made from a file name, the text of the error box, and which window owns that
 * box. The box tests register a callback with WhenModalOpens before they call ShowException,
 * because that call does not return until the box is closed; the callback inspects the box and
 * accepts it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/Application.h"
#include "tests/platform/ModalDriver.h"

namespace {

// File names in Windows-1250, as the program's strings are.
TEST(TitleTest, TakesTheFileNameUpToItsFirstFullStopWithTheRestInLowerCase) {
  struct {
    const char* Path;
    const char* Title;
  } cases[] = {
      {"Tarvoni.exe", "Tarvoni"},
      {"TARVONI.EXE", "Tarvoni"},
      {"my.prog.exe", "my"},
      {"a.b.exe", "a"},
      {"TICKER.EXE", "Ticker"},
      {"C:\\Programs\\TARVONI.EXE", "Tarvoni"},
      {"/usr/bin/Tarvoni", "Tarvoni"},
      {"./build/my.prog", "my"},
      {"tarvoni", "tarvoni"},
      {"\xc1LL\xcdT\xc1S.EXE", "\xc1ll\xedt\xe1s"},            // ÁLLÍTÁS.EXE: Állítás
      {"/opt/\xc9KEZET\xdb.exe", "\xc9kezet\xfb"},             // ÉKEZETŰ: Ékezetű
      {"\xe1RV\xcdZT\xdbR\xd5.EXE", "\xe1rv\xedzt\xfbr\xf5"},  // áRVÍZTŰRŐ: árvíztűrő
      {"\x8a\x8cT\x8e.EXE", "\x8a\x9ct\x9e"},                  // ŠŚTŽ: Šśtž
      {".exe", ""},
  };
  for (auto [path, title] : cases) EXPECT_EQ(TitleFromFileName(path), title) << path;
}

// Only the last character counts, compared by its code with the full stop's 0x2E: "?" is 0x3F and
// gets one, "!" is 0x21 and ")" is 0x29 and get none. The case "\xe1" needs an unsigned
// comparison, since as a signed char it would be negative.
TEST(ErrorBoxTextTest, AddsAFullStopAfterCharactersAboveIt) {
  struct {
    const char* Message;
    const char* Text;
  } cases[] = {{"Resource TForm1 not found", "Resource TForm1 not found."},
               {"Kesz.", "Kesz."},
               {"Miert?", "Miert?."},
               {"Vigyazz!", "Vigyazz!"},
               {"(zarojel)", "(zarojel)"},
               {"12", "12."},
               {"", ""},
               {"\xe1", "\xe1."}};
  for (auto [message, text] : cases) EXPECT_EQ(ErrorBoxText(message), text) << message;
}

// Lets the window system's activation of the window come through.
void SettleActive(QWidget& window) {
  // Gives up after ten rounds without an error, so callers check the active window themselves.
  for (int round = 0; round < 10 && QApplication::activeWindow() != &window; ++round)
    QApplication::processEvents();
}

TEST(ErrorBoxTest, BelongsToTheActiveWindowAndABoxOpenedMeanwhileToTheBoxBefore) {
  QWidget window;
  window.show();
  window.activateWindow();
  SettleActive(window);
  ASSERT_EQ(QApplication::activeWindow(), &window);
  QWindow *firstOwner = nullptr, *firstBox = nullptr, *secondOwner = nullptr;
  bool firstActiveAgain = false;
  WhenModalOpens([&](QDialog& first) {
    firstOwner = first.windowHandle()->transientParent();
    // Compared only as an address once the box has closed, never dereferenced.
    firstBox = first.windowHandle();
    SettleActive(first);
    // A tick fails while the first box is open.
    WhenModalOpens([&](QDialog& second) {
      secondOwner = second.windowHandle()->transientParent();
      second.accept();
    });
    // Returns only after the inner callback has accepted the second box, so the activation read
    // below is the one after its closing.
    Application->ShowException(Exception("Masodik"));
    SettleActive(first);
    firstActiveAgain = QApplication::activeWindow() == &first;
    first.accept();
  });
  Application->ShowException(Exception("Elso"));
  EXPECT_EQ(firstOwner, window.windowHandle());
  EXPECT_EQ(secondOwner, firstBox);
  EXPECT_TRUE(firstActiveAgain) << "the first box has the keyboard back";
  SettleActive(window);
  EXPECT_EQ(QApplication::activeWindow(), &window) << "the window has the keyboard back";
}

TEST(ErrorBoxTest, BelongsToNoWindowWhileNoneIsShown) {
  ASSERT_EQ(Application->MainForm(), nullptr);
  // Starts as true so that the test fails if the callback never runs.
  bool owned = true;
  WhenModalOpens([&](QDialog& box) {
    owned = box.windowHandle()->transientParent() != nullptr;
    box.accept();
  });
  Application->ShowException(Exception("Hiba"));
  EXPECT_FALSE(owned);
}

}  // namespace
