/*
 * Keeps a table from class name to Qt meta-object and turns a name into a live component through
 * it. Make runs its name, container and duplicate checks before Create constructs anything, so a
 * refusal by them adds nothing to the form. Lookups only read the table, which the constructor
 * fills on the first call of Instance.
 */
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
#include "components/core/Exception.h"
#include "components/core/Form.h"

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
    // A TTabSheet in a TPageControl compares true with true and a TButton in a TPanel false with
    // false, so both pass; a TButton in a TPageControl is refused.
    return isPage == intoPageControl;
}

TComponent& ComponentRegistry::Make(const QString& className, const QString& name, TForm& form, TWinControl* container,
                                    const std::function<void(TComponent&)>& setUp) const
{
    if (!Find(className))
        throw Exception(QStringLiteral("unknown class %1").arg(className));
    if (container && !CanHold(*container, className))
        throw Exception(QStringLiteral("a %1 cannot be placed in a %2").arg(className, QString::fromLatin1(container->metaObject()->className())));
    if (form.FindComponent(name))
        throw Exception(QStringLiteral("a component named %1 already exists").arg(name));
    TComponent* component = Create(className, &form);
    if (!component)
        throw Exception(QStringLiteral("class %1 cannot be created").arg(className));
    component->SetName(name);
    component->SetLoading(true);
    // The parent is set before setUp runs, so settings and children are applied with the container
    // in place.
    if (auto* control = qobject_cast<TControl*>(component); control && container)
        control->SetParent(container);
    try {
        setUp(*component);
    } catch (...) {
        // The component outlives the failure, so it must not stay marked as loading.
        component->SetLoading(false);
        throw;
    }
    component->SetLoading(false);
    // While the form loads, FormReader::ReadFrom calls Loaded at the end; calling it here too
    // would notify twice.
    if (!form.Loading())
        component->Loaded();
    return *component;
}

TComponent* ComponentRegistry::Create(const QString& className, TComponent* owner) const
{
    const QMetaObject* metaObject = Find(className);
    if (!metaObject)
        return nullptr;
    // Qt matches the argument by type name and returns null when no invokable constructor takes a
    // TComponent*.
    QObject* created = metaObject->newInstance(Q_ARG(TComponent*, owner));
    return qobject_cast<TComponent*>(created);
}
