#pragma once
#include <string>
#include <typeinfo>

namespace platform {

// A class's name as written in C++ ("platform::Label"), read from the compiler's mangled name:
// plain and nested class names are read here, so the page does not carry a whole demangler for
// them; any other form (templates, local classes) comes back as the compiler mangled it.
std::string QualifiedTypeName(const std::type_info& type);

} // namespace platform
