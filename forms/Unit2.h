#pragma once

#include "components/core/Form.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"

// The top-aligned window: a grid at the top, the divider below it, the tabbed area filling the
// rest and a status bar at the bottom, all directly on the form. Everything comes from its
// definition; the class only names the controls.
class TForm2 : public TForm {
    Q_OBJECT
    Q_PROPERTY(TStringGrid* StringGrid1 MEMBER StringGrid1)
    Q_PROPERTY(TSplitter* Splitter1 MEMBER Splitter1)
    Q_PROPERTY(TPageControl* PageControl1 MEMBER PageControl1)
    Q_PROPERTY(TTabSheet* TabSheet1 MEMBER TabSheet1)
    Q_PROPERTY(TTabSheet* TabSheet2 MEMBER TabSheet2)
    Q_PROPERTY(TStringGrid* StringGrid2 MEMBER StringGrid2)
    Q_PROPERTY(TMemo* Memo1 MEMBER Memo1)
    Q_PROPERTY(TStatusBar* StatusBar1 MEMBER StatusBar1)

public:
    explicit TForm2(TComponent* owner);

    TStringGrid* StringGrid1{nullptr};
    TSplitter* Splitter1{nullptr};
    TPageControl* PageControl1{nullptr};
    TTabSheet* TabSheet1{nullptr};
    TTabSheet* TabSheet2{nullptr};
    TStringGrid* StringGrid2{nullptr};
    TMemo* Memo1{nullptr};
    TStatusBar* StatusBar1{nullptr};
};

extern TForm2* Form2;
