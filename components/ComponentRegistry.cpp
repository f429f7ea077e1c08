#include "components/ComponentRegistry.h"

#include "components/Button.h"
#include "components/Label.h"

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry()
{
    Register<TLabel>();
    Register<TButton>();
}

TComponent* ComponentRegistry::Create(const QString& className, TComponent* owner) const
{
    const QMetaObject* metaObject = Find(className);
    if (!metaObject)
        return nullptr;
    QObject* created = metaObject->newInstance(Q_ARG(TComponent*, owner));
    return qobject_cast<TComponent*>(created);
}
