#pragma once

#include "host/RefCountedImpl.h"

namespace Plugin {

// Base of a plugin object: the interface chain with an atomic count.
template <class Interface>
class CPluginImpl : public CRefCountedImpl<Interface, RefCounting::AnyThread> {};

}  // namespace Plugin
