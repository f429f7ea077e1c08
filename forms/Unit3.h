#pragma once

#include "components/core/Form.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"

// The panel-wrapped window: a panel fills the form above the status bar and holds the grid, the
// divider and the tabbed area, the latter two aligned to its bottom. Everything comes from its
// definition; the class only names the controls.
class TForm3 : public TForm {
    Q_OBJECT
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TStatusBar* StatusBar1 MEMBER StatusBar1)
    Q_PROPERTY(TStringGrid* StringGrid1 MEMBER StringGrid1)
    Q_PROPERTY(TSplitter* Splitter1 MEMBER Splitter1)
    Q_PROPERTY(TPageControl* PageControl1 MEMBER PageControl1)
    Q_PROPERTY(TTabSheet* TabSheet1 MEMBER TabSheet1)
    Q_PROPERTY(TMemo* Memo1 MEMBER Memo1)
    Q_PROPERTY(TTabSheet* TabSheet2 MEMBER TabSheet2)
    Q_PROPERTY(TStringGrid* StringGrid2 MEMBER StringGrid2)

public:
    explicit TForm3(TComponent* owner);

    TPanel* Panel1{nullptr};
    TStatusBar* StatusBar1{nullptr};
    TStringGrid* StringGrid1{nullptr};
    TSplitter* Splitter1{nullptr};
    TPageControl* PageControl1{nullptr};
    TTabSheet* TabSheet1{nullptr};
    TMemo* Memo1{nullptr};
    TTabSheet* TabSheet2{nullptr};
    TStringGrid* StringGrid2{nullptr};
};

extern TForm3* Form3;
