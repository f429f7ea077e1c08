#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>

class TComponent;
class TForm;
class TWinControl;

// Creates components by class name, for the definition reader. Every class is registered once,
// through its meta-object; its constructor must be Q_INVOKABLE and take the owner.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <typename ComponentClass>
    void Register()
    {
        const QMetaObject& metaObject = ComponentClass::staticMetaObject;
        m_classes.insert(QString::fromLatin1(metaObject.className()), &metaObject);
    }

    const QMetaObject* Find(const QString& className) const { return m_classes.value(className); }
    QStringList ClassNames() const { return m_classes.keys(); }
    // Whether a control of the class can live in the container: a tab sheet only in a page
    // control, which holds nothing else. The reader and the property window both go by it.
    bool CanHold(const TWinControl& container, const QString& className) const;
    // The one way a component is made for a form, by the reader and by the property window: of a
    // registered class that the container can hold, owned by the form and named, attached to its
    // container, given what setUp gives it while it is loading, and then told it is loaded: at
    // once, or with every other component when the whole form is being read. A fault is an
    // Exception; what was made stays with the form, which owns it.
    TComponent& Make(const QString& className, const QString& name, TForm& form, TWinControl* container,
                     const std::function<void(TComponent&)>& setUp) const;
    // Null when the class is not registered.
    TComponent* Create(const QString& className, TComponent* owner) const;

private:
    ComponentRegistry();

    QHash<QString, const QMetaObject*> m_classes;
};
