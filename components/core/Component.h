#pragma once

#include <QObject>
#include <QString>

#include <vector>

// The root of the component tree. The owner owns and destroys its components, in the reverse
// order of their creation; Name is the QObject's object name.
class TComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)

public:
    Q_INVOKABLE explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name);
    TComponent* Owner() const { return m_owner; }
    const std::vector<TComponent*>& Components() const { return m_components; }
    TComponent* FindComponent(const QString& name) const;

    // True from the start of reading a definition until it has been read completely.
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }
    bool Destroying() const { return m_destroying; }

    // Called once a definition has been read and its references resolved.
    virtual void Loaded() {}

protected:
    // Marks this component as being destroyed and destroys everything it owns, newest first.
    void DestroyComponents();

private:
    TComponent* m_owner{nullptr};
    std::vector<TComponent*> m_components;
    bool m_loading{false};
    bool m_destroying{false};
};
