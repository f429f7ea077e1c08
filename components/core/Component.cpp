/*
 * Keeps each owner's list in step with its components: the constructor appends to it, the
 * destructor takes the component out again. SetName looks through the same list to refuse a name
 * already used there.
 */
#include "components/core/Component.h"

#include "components/core/Exception.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : m_owner{owner}
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    // Owned components go first, since their destructors still reach into this m_components.
    DestroyComponents();
    if (m_owner) {
        auto& siblings = m_owner->m_components;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::SetName(const QString& name)
{
    if (name == objectName())
        return;
    if (m_owner && !name.isEmpty() && m_owner->FindComponent(name))
        throw Exception(QStringLiteral("A component named %1 already exists").arg(name));
    setObjectName(name);
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    for (TComponent* component : m_components)
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

void TComponent::DestroyComponents()
{
    m_destroying = true;
    // Read afresh each turn, because a destructor may remove other components too.
    while (!m_components.empty()) {
        TComponent* newest = m_components.back();
        delete newest; // its destructor removes it from m_components
    }
}
