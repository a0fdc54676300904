#pragma once

#include <QLatin1String>
#include <QObject>

namespace quillmere {

// The object given its name, by which tests and tools find it.
template <typename Object>
Object* named(Object* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}

}  // namespace quillmere
