/*
 * Edits the ticker's font and timing by reaching straight into Form1, which must exist before the
 * dialog is activated. Activation copies the ticker's font and the two spreads into the controls,
 * and Rendben writes the controls back. In between, the font of the BetuGomb button holds the
 * pending choice, so a font picked there reaches the ticker only through Rendben.
 */
#include "ui/Unit2.h"

#include "base/Convert.h"
#include "platform/Application.h"
#include "platform/CodePage.h"
#include "ui/Unit1.h"

TForm2* Form2 = nullptr;

namespace {
// Kept as UTF-8 here and converted to the ANSI code page when it is put in the label.
const char* const FurtherOptions =
    "További lehetőségek előkészületben:\nBetűszín, forrásállomány cseréje stb.";
}

TForm2::TForm2(TComponent* owner) : TForm(owner) {
  LoadLayout("TForm2", TPublished()
                           .Field("Label1", Label1)
                           .Field("Label2", Label2)
                           .Field("Rendben", Rendben)
                           .Field("Bevel1", Bevel1)
                           .Field("Bevel2", Bevel2)
                           .Field("Label3", Label3)
                           .Field("Kilepes", Kilepes)
                           .Field("Bevel3", Bevel3)
                           .Field("Label4", Label4)
                           .Field("Label5", Label5)
                           .Field("Label6", Label6)
                           .Field("Label7", Label7)
                           .Field("Label8", Label8)
                           .Field("Edit2", Edit2)
                           .Field("Edit3", Edit3)
                           .Field("Label10", Label10)
                           .Field("FontDialog1", FontDialog1)
                           .Field("BetuGomb", BetuGomb)
                           .Field("Edit1", Edit1)
                           .Field("Edit4", Edit4)
                           .Field("Label9", Label9)
                           .Field("Label11", Label11)
                           .Handler("FormActivate", this, &TForm2::FormActivate)
                           .Handler("RendbenClick", this, &TForm2::RendbenClick)
                           .Handler("KilepesClick", this, &TForm2::KilepesClick)
                           .Handler("BetuGombClick", this, &TForm2::BetuGombClick));
}

void TForm2::FormActivate(TObject*) {
  BetuGomb->Font.Assign(Form1->Label1->Font);
  Edit2->SetText(IntToStr(Form1->CycleSettings.WaitSpread));
  Edit3->SetText(IntToStr(Form1->CycleSettings.ShowSpread));
  // The label is sized first because the form's height is read from it: a font size of 10 gives a
  // label of 19 and a form of 21.
  Form1->Label1->SetHeight(Form1->Label1->Font.Size() + 9);
  Form1->SetHeight(Form1->Label1->Height() + 2);
  Label3->SetCaption(Utf8ToAnsi(FurtherOptions));
}

void TForm2::RendbenClick(TObject*) {
  Form1->Label1->Font.Assign(BetuGomb->Font);
  Form1->CycleSettings.WaitSpread = StrToInt(Edit2->Text());
  Form1->CycleSettings.ShowSpread = StrToInt(Edit3->Text());
  Form1->CycleSettings.WaitMin = StrToInt(Edit1->Text());
  Form1->CycleSettings.ShowMin = StrToInt(Edit4->Text());
  // Measured after the font is assigned above, so a size the label takes on for the new font
  // carries over to the window.
  Form1->SetWidth(Form1->Label1->Width());
  Form1->SetHeight(Form1->Label1->Height());
  // Ends the modal call in the ticker's key handler, which then resumes the cycle.
  Close();
}

// Ends the program rather than just the dialog, and the edits are not written to the ticker.
void TForm2::KilepesClick(TObject*) { Application->Terminate(); }

void TForm2::BetuGombClick(TObject*) {
  // Starts the font dialog from the pending choice; if it is cancelled, the button's font stays as
  // it was.
  FontDialog1->Font.Assign(BetuGomb->Font);
  if (FontDialog1->Execute()) BetuGomb->Font.Assign(FontDialog1->Font);
}
