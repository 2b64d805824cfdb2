/*
 * Registers the members of a small struct under string names and checks that reads and writes by
 * name reach the same storage as the members. Level does the registering in its constructor, so a
 * test that creates one starts from the same table. Values read by name are compared as text
 * through fieldValueText. A name outside the table has to raise UnknownField.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/fields.h"

namespace orv {
namespace {

// A level as the room code writes it: typed members, also reachable by name.
struct Level : HasFields {
    // Has 51 elements so that the number in a name is also the index; element 0 exists but has no
    // name.
    std::array<bool, 51> ph{};  // ph1 .. ph50
    bool opennumber = false;
    int lev = 3;
    double angle = 0.5;
    std::string code = "0000";
    // Six elements for the names gate1 to gate5: the range 1 to 5 given to bank leaves index 0
    // out.
    std::vector<int> gates = std::vector<int>(6, 0);
    int solved = 0;
    Level() {
        fields.bank("ph", ph);
        fields.add("opennumber", opennumber);
        fields.add("lev", lev);
        fields.add("angle", angle);
        fields.add("code", code);
        fields.bank("gate", gates, 1, 5);
        fields.method("solve", [this] { ++solved; });
        // The number in the name arrives as n, so scoreFunc4 adds 4 * 100.
        fields.methodBank("scoreFunc", 1, 18, [this](int n) { solved += n * 100; });
        fields.addObject("bgClip", [] { return nullptr; });
    }
};

TEST(Fields, ABankRegistersOnceAndIsTheSameStorageAsTheMember) {
    Level l;
    l.ph[12] = true;
    EXPECT_EQ(fieldValueText(l.fields.get("ph12")), "true");
    EXPECT_TRUE(l.fields.getBool("ph12"));
    EXPECT_FALSE(l.fields.getBool("ph13"));
    l.fields.set("ph13", true);
    EXPECT_TRUE(l.ph[13]);
    EXPECT_TRUE(l.fields.has("ph1"));
    EXPECT_TRUE(l.fields.has("ph50"));
    l.fields.set("gate5", 7);
    EXPECT_EQ(l.gates[5], 7);
}

TEST(Fields, PlainFieldsOfEveryKindReadAndWriteByName) {
    Level l;
    l.lev = 14;
    EXPECT_EQ(fieldValueText(l.fields.get("lev")), "14");
    EXPECT_EQ(fieldValueText(l.fields.get("angle")), "0.5");
    EXPECT_EQ(fieldValueText(l.fields.get("code")), "0000");
    EXPECT_EQ(fieldValueText(l.fields.get("opennumber")), "false");
    // A write by name converts to the member's type: text becomes a bool, an int a double, and 2.0
    // an int.
    l.fields.set("opennumber", std::string("true"));
    l.fields.set("angle", 2);
    l.fields.set("code", std::string("4711"));
    l.fields.set("lev", 2.0);
    EXPECT_TRUE(l.opennumber);
    EXPECT_EQ(l.angle, 2);
    EXPECT_EQ(l.code, "4711");
    EXPECT_EQ(l.lev, 2);
}

TEST(Fields, ValuesPrintExactlyEnoughToCompare) {
    EXPECT_EQ(fieldValueText(FieldValue(1066.6667)), "1066.6667");
    EXPECT_EQ(fieldValueText(FieldValue(-3.0)), "-3");
    // As a double the sum is 0.30000000000000004; the text drops that rounding noise.
    EXPECT_EQ(fieldValueText(FieldValue(0.1 + 0.2)), "0.3");
}

TEST(Fields, AnUndeclaredNameIsAnErrorThatNamesIt) {
    Level l;
    // Probes the edges: one below and one above each bank, a bank's prefix followed by letters,
    // declared names with a character added, and the empty name.
    for (const char* name : {"ph0", "ph51", "gate0", "gate6", "phone", "opennumbers", "", "lev2"}) {
        EXPECT_FALSE(l.fields.has(name)) << name;
        try {
            l.fields.get(name);
            ADD_FAILURE() << name;
        } catch (const UnknownField& e) {
            EXPECT_NE(std::string(e.what()).find("'" + std::string(name) + "'"), std::string::npos);
        }
        EXPECT_THROW(l.fields.set(name, 1), UnknownField) << name;
    }
    EXPECT_THROW(l.fields.object("level"), UnknownField);
    EXPECT_THROW(l.fields.call("unsolve"), UnknownField);
    EXPECT_THROW(l.fields.call("scoreFunc19"), UnknownField);
}

TEST(Fields, OperationsAndObjectFieldsByName) {
    Level l;
    EXPECT_TRUE(l.fields.hasMethod("solve"));
    EXPECT_TRUE(l.fields.hasMethod("scoreFunc4"));
    EXPECT_FALSE(l.fields.hasMethod("scoreFunc0"));
    l.fields.call("solve");
    l.fields.call("scoreFunc4");
    // 1 from solve plus 400 from scoreFunc4.
    EXPECT_EQ(l.solved, 401);
    EXPECT_TRUE(l.fields.hasObject("bgClip"));
    // The name is registered, so a null object is a valid answer and not an error.
    EXPECT_EQ(l.fields.object("bgClip"), nullptr);
}

TEST(Fields, NamesSpellOutTheBanks) {
    Level l;
    auto names = l.fields.names();
    // 50 ph names, 5 gates and 4 plain fields; methods and objects are not listed.
    EXPECT_EQ(names.size(), 50u + 5u + 4u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "ph37"), names.end());
}

}  // namespace
}  // namespace orv
