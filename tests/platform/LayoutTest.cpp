/*
 * Tests the text form of a layout at two levels: parsing it into a tree of objects, and loading it
 * into a live form. The parser tests feed text directly. The form tests name a layout resource and
 * check that its components and handlers are tied to what the form publishes. Anything that cannot
 * be resolved must raise an error carrying the offending name, instead of being skipped.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Layout.h"

namespace {

TEST(LayoutTest, ParsesObjectsPropertiesAndValues) {
  // The caption is one string made of adjoining pieces: a doubled quote gives one quote, #10 gives
  // a line feed, and the UTF-8 pair c3 a1 becomes the single byte e1.
  TLayoutObject root = ParseLayout(
      "object Form9: TForm9\n"
      "  Left = -12\n"
      "  Caption = 'It''s '#10'Be\xc3\xa1ll\xc3\xadt\xc3\xa1sok'\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  BorderStyle = bsNone\n"
      "  object Label1: TLabel\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root.Name, "Form9");
  EXPECT_EQ(root.ClassName, "TForm9");
  ASSERT_EQ(root.Properties.size(), 4u);
  EXPECT_EQ(root.Properties[0].second.Integer(), -12);
  EXPECT_EQ(root.Properties[1].second.String(), "It's \nBe\xe1ll\xedt\xe1sok")
      << "Windows-1250 bytes";
  EXPECT_EQ(root.Properties[2].second.Items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(root.Properties[3].second.Identifier(), "bsNone");
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].ClassName, "TLabel");
}

TEST(LayoutTest, MalformedTextFailsWithTheLine) {
  // In turn: a quote left open, an object without its end, a property outside an object, and one
  // end too many.
  for (const char* text : {"object A: TA\n  Left = 'open\nend\n", "object A: TA\n", "Left = 1\n",
                           "object A: TA\nend\nend\n"}) {
    EXPECT_THROW(ParseLayout(text), ELayoutError) << text;
  }
}

// A form whose layout the test names; it publishes one label and one handler.
class TTestForm : public TForm {
 public:
  TTestForm(const std::string& className, bool publishLabel) : TForm(nullptr) {
    TPublished published;
    // Leaving the label out makes the form lack a field that its layout names.
    if (publishLabel) published.Field("Label1", Label1);
    LoadLayout(className, published.Handler("FormActivate", this, &TTestForm::FormActivate));
  }
  void FormActivate(TObject*) {}
  TLabel* Label1 = nullptr;
};

// Returns an empty string when the form loads, so a test expecting a message fails if no error was
// raised.
std::string ErrorOf(const std::string& className, bool publishLabel = true) {
  try {
    TTestForm form(className, publishLabel);
  } catch (const Exception& error) {
    return error.Message;
  }
  return "";
}

TEST(FormLayoutTest, MissingResourceNamesTheClass) {
  EXPECT_EQ(ErrorOf("TMissing"), "Resource TMissing not found");
}

TEST(FormLayoutTest, BindsPublishedComponents) {
  TTestForm form("TGoodForm", true);
  ASSERT_NE(form.Label1, nullptr);
  EXPECT_EQ(form.Label1->Caption(), "Szia");
  EXPECT_EQ(form.Left(), 10);
}

TEST(FormLayoutTest, UnknownNamesFailLoudlyWithTheName) {
  EXPECT_NE(ErrorOf("TBadClassForm").find("TWidgetX"), std::string::npos);
  EXPECT_NE(ErrorOf("TBadPropertyForm").find("Colour"), std::string::npos);
  EXPECT_NE(ErrorOf("TBadHandlerForm").find("NoSuchHandler"), std::string::npos);
  // The same layout loads when the label is published, so this error comes from the missing field
  // alone.
  EXPECT_NE(ErrorOf("TGoodForm", false).find("Label1"), std::string::npos);
}

}  // namespace
