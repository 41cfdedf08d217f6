#pragma once
// A reference to a libgsf object, dropped when its holder goes.
#include <glib-object.h>

#include <memory>

struct Unref {
  void operator()(void* p) const { g_object_unref(p); }
};
template <typename T>
using Ref = std::unique_ptr<T, Unref>;
