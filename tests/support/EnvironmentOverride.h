/*
 * Each Set records the variable's current value before changing it, and the destructor replays
 * those records.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

// Sets environment variables for one test and puts the old values back after it.
class EnvironmentOverride {
public:
    ~EnvironmentOverride()
    {
        // Newest first, so a variable set twice ends with its oldest value.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first);
            else
                qputenv(it->first, it->second);
        }
    }
    void Set(const char* name, const QByteArray& value)
    {
        // A null array marks a variable that was not set, as distinct from an empty one.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    // Only the name's pointer is kept, so it must outlive this object; string literals do.
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};
