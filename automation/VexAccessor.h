// Turning an object reference that the server handed back into a wrapper
// owned by the wrapper that asked for it.
#pragma once
#include "automation/VexObject.h"

#include <new>

// A new wrapper of class T beneath parent, taking over the reference. Null,
// with the reference released, when there is no reference or no memory.
template <class T>
T* MakeChildWrapper(CVexObject* parent, IDispatch* object) {
    if (!object) return nullptr;
    T* wrapper = new (std::nothrow) T(parent, object);
    if (!wrapper) object->Release();
    return wrapper;
}

// The wrapper of class T that parent has already registered for this object
// (the new reference is then released, the wrapper holding its own), or else
// a new one.
template <class T>
T* WrapChild(CVexObject* parent, IDispatch* object) {
    if (!object) return nullptr;
    if (T* existing = dynamic_cast<T*>(parent->FindChild(object))) {
        object->Release();
        return existing;
    }
    return MakeChildWrapper<T>(parent, object);
}
