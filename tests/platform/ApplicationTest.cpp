#include <gtest/gtest.h>

#include "platform/Application.h"

namespace {

TEST(TitleTest, TakesTheFileNameUpToItsFirstFullStop) {
  struct {
    const char* Path;
    const char* Title;
  } cases[] = {
      {"/usr/bin/Tarvoni", "Tarvoni"},          {"TICKER.EXE", "Ticker"},  {"a.b.exe", "a"},
      {"C:\\Programs\\TARVONI.EXE", "Tarvoni"}, {"./build/my.prog", "my"}, {"tarvoni", "tarvoni"}};
  for (auto [path, title] : cases) EXPECT_EQ(TitleFromFileName(path), title) << path;
}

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

}  // namespace
