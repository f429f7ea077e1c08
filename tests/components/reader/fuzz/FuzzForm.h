/*
 * Gives the fuzz target a form to read definitions into, with named members and click handlers
 * that Qt's meta-object can look up at run time. Each MEMBER property reads and writes the public
 * pointer of the same name, so a lookup by name reaches the field itself. The handlers are
 * invokable for the same reason. The form keeps no other state.
 */
#pragma once

#include "components/controls/Button.h"
#include "components/controls/Label.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"
#include "components/core/Form.h"

// Declares every member and handler that the program's three forms have, so that the stored
// definitions (with their root class renamed) read in full and mutations of them reach the
// member and handler binding.
class TFuzzForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TButton* Button2 MEMBER Button2)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TStringGrid* StringGrid1 MEMBER StringGrid1)
    Q_PROPERTY(TSplitter* Splitter1 MEMBER Splitter1)
    Q_PROPERTY(TPageControl* PageControl1 MEMBER PageControl1)
    Q_PROPERTY(TTabSheet* TabSheet1 MEMBER TabSheet1)
    Q_PROPERTY(TTabSheet* TabSheet2 MEMBER TabSheet2)
    Q_PROPERTY(TStringGrid* StringGrid2 MEMBER StringGrid2)
    Q_PROPERTY(TMemo* Memo1 MEMBER Memo1)
    Q_PROPERTY(TStatusBar* StatusBar1 MEMBER StatusBar1)

public:
    explicit TFuzzForm(TComponent* owner) : TForm{owner} {}

    // Null until something sets the property of the same name, so a definition that lacks the
    // control leaves its member null. A new member needs both the pointer and its property line.
    TLabel* Label1{nullptr};
    TLabel* Label2{nullptr};
    TLabel* Label3{nullptr};
    TButton* Button1{nullptr};
    TButton* Button2{nullptr};
    TPanel* Panel1{nullptr};
    TStringGrid* StringGrid1{nullptr};
    TSplitter* Splitter1{nullptr};
    TPageControl* PageControl1{nullptr};
    TTabSheet* TabSheet1{nullptr};
    TTabSheet* TabSheet2{nullptr};
    TStringGrid* StringGrid2{nullptr};
    TMemo* Memo1{nullptr};
    TStatusBar* StatusBar1{nullptr};

    // The body is empty because the round trip compares only texts. Q_INVOKABLE lists the method
    // in the meta-object by name and parameter type.
    Q_INVOKABLE void Button1Click(TObject* /*Sender*/) {}
    Q_INVOKABLE void Button2Click(TObject* /*Sender*/) {}
};
