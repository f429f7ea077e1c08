#pragma once

#include "components/Form.h"
#include "components/Memo.h"
#include "components/PageControl.h"
#include "components/Panel.h"
#include "components/Splitter.h"
#include "components/StatusBar.h"
#include "components/StringGrid.h"
#include "components/TabSheet.h"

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
