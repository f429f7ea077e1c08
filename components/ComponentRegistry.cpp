/*
 * Lets a component be created from its class name at run time. The constructor registers the known
 * types, Instance builds the shared registry on first use, and Create looks a name up and returns
 * null for an unknown one.
 */
#include "components/ComponentRegistry.h"

#include "components/Button.h"
#include "components/Label.h"
#include "components/Memo.h"
#include "components/PageControl.h"
#include "components/Panel.h"
#include "components/Splitter.h"
#include "components/StatusBar.h"
#include "components/StringGrid.h"
#include "components/TabSheet.h"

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

TComponent* ComponentRegistry::Create(const QString& className, TComponent* owner) const
{
    const QMetaObject* metaObject = Find(className);
    if (!metaObject)
        return nullptr;
    // Only a Q_INVOKABLE constructor taking exactly a TComponent* is found; without one
    // newInstance gives null, which the cast passes on.
    QObject* created = metaObject->newInstance(Q_ARG(TComponent*, owner));
    return qobject_cast<TComponent*>(created);
}
