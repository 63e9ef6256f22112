// The objects below a root by their object name, for many lookups in a row.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// find<T>(name) gives what root.findChild<T*>(name) gives, in the same
// search order (a parent's children before their descendants), without
// walking the tree for each lookup. The index holds the objects below the
// root when it was made: one made later is not found, one deleted since is
// no longer found. Make one for a run of lookups in a tree that does not
// change meanwhile (setting every text, placing every control).
class NamedObjects {
public:
    explicit NamedObjects(const QObject& root);

    template <class T> T* find(const QString& name) const {
        const auto it = byName_.constFind(name);
        if (it == byName_.cend())
            return nullptr;
        for (const QPointer<QObject>& object : *it)
            if (T* found = qobject_cast<T*>(object.data()))
                return found;
        return nullptr;
    }

private:
    void addBelow(const QObject& parent);

    QHash<QString, QList<QPointer<QObject>>> byName_;
};
