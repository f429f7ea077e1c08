#include "components/reader/ComponentRegistry.h"

#include "components/controls/Button.h"
#include "components/controls/Label.h"
#include "components/controls/Memo.h"
#include "components/controls/PageControl.h"
#include "components/controls/Panel.h"
#include "components/controls/Splitter.h"
#include "components/controls/StatusBar.h"
#include "components/controls/StringGrid.h"
#include "components/controls/TabSheet.h"

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry()
{
    Register<TLabel>();
    Register<TButton>();
    Register<TSplitter>();
    Register<TStringGrid>();
    Register<TPageControl>();
    Register<TTabSheet>();
    Register<TMemo>();
    Register<TStatusBar>();
    Register<TPanel>();
}

bool ComponentRegistry::CanHold(const TWinControl& container, const QString& className) const
{
    const QMetaObject* metaObject = Find(className);
    if (!metaObject)
        return false;
    const bool isPage = metaObject->inherits(&TTabSheet::staticMetaObject);
    const bool intoPageControl = container.metaObject()->inherits(&TPageControl::staticMetaObject);
    return isPage == intoPageControl;
}

TComponent* ComponentRegistry::Create(const QString& className, TComponent* owner) const
{
    const QMetaObject* metaObject = Find(className);
    if (!metaObject)
        return nullptr;
    QObject* created = metaObject->newInstance(Q_ARG(TComponent*, owner));
    return qobject_cast<TComponent*>(created);
}
