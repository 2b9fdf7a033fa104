/*
 * Checks how QualifiedTypeName spells a type_info: plain classes come with their namespaces, other
 * types keep the compiler's own text.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "platform/scene/TypeNames.h"

struct PlainThing {};
namespace outer::inner {
struct Nested {};
} // namespace outer::inner
namespace {
struct Hidden {};
} // namespace

TEST(TypeNamesTest, ClassNamesReadAsWritten) {
    EXPECT_EQ(platform::QualifiedTypeName(typeid(PlainThing)), "PlainThing");
    EXPECT_EQ(platform::QualifiedTypeName(typeid(outer::inner::Nested)), "outer::inner::Nested");
    EXPECT_EQ(platform::QualifiedTypeName(typeid(Hidden)), "(anonymous namespace)::Hidden");
}

// Comparing with type->name() instead of a literal keeps the expectation valid whatever spelling a
// compiler uses.
TEST(TypeNamesTest, OtherFormsComeBackAsTheCompilerNamesThem) {
    for (const std::type_info* type : {&typeid(std::vector<int>), &typeid(int), &typeid(PlainThing*)})
        EXPECT_EQ(platform::QualifiedTypeName(*type), type->name());
}
