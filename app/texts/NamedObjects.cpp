#include "NamedObjects.h"

NamedObjects::NamedObjects(const QObject& root) {
    addBelow(root);
}

void NamedObjects::addBelow(const QObject& parent) {
    // As findChild searches: first the children themselves, then below each
    // child in turn.
    const QObjectList& children = parent.children();
    for (QObject* child : children)
        if (!child->objectName().isEmpty())
            byName_[child->objectName()].append(child);
    for (QObject* child : children)
        addBelow(*child);
}
