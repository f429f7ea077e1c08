#pragma once

#include "components/controls/Button.h"
#include "components/core/Form.h"
#include "components/controls/Label.h"

// The main dialog: two buttons, each opening one of the demonstration windows, and three labels
// explaining them.
class TForm1 : public TForm {
    Q_OBJECT
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TButton* Button2 MEMBER Button2)

public:
    explicit TForm1(TComponent* owner);

    TButton* Button1{nullptr};
    TButton* Button2{nullptr};
    TLabel* Label1{nullptr};
    TLabel* Label2{nullptr};
    TLabel* Label3{nullptr};

    // Shows the panel-wrapped window.
    Q_INVOKABLE void Button1Click(TObject* Sender);
    // Shows the top-aligned window.
    Q_INVOKABLE void Button2Click(TObject* Sender);
};

extern TForm1* Form1;
