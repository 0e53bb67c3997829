#pragma once

#include "platform/Bevel.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/FontDialog.h"
#include "platform/Form.h"
#include "platform/Label.h"

// The settings dialog: the font of the sentences and the four timing settings, for this run.
// It reads and writes the ticker window directly.
class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* owner);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TButton* Rendben = nullptr;
  TBevel* Bevel1 = nullptr;
  TBevel* Bevel2 = nullptr;
  TLabel* Label3 = nullptr;
  TButton* Kilepes = nullptr;
  TBevel* Bevel3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label10 = nullptr;
  TFontDialog* FontDialog1 = nullptr;
  TButton* BetuGomb = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit4 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label11 = nullptr;

  void FormActivate(TObject* Sender);
  void RendbenClick(TObject* Sender);
  void KilepesClick(TObject* Sender);
  void BetuGombClick(TObject* Sender);
};

extern TForm2* Form2;
