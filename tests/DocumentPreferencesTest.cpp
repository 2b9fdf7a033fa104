/*
 * Exercises preferences kept as one JSON document under a single key, over an in-memory storage
 * that can be told to fail. Opening a store claims the key and reads the document; a set then
 * writes the whole document again. Opening a second store over the same shelf plays the part of a
 * page reload. In the failure cases play goes on from memory, but the stored text fares
 * differently: set aside when unreadable, left alone when it could not be read or belongs to
 * another copy, and written later when just writing failed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/prefs/DocumentPreferences.h"

using platform::DocumentPreferences;
using platform::DocumentStorage;

namespace {

// A storage the test can look into and make fail.
struct Shelf {
    std::map<std::string, std::string> items;
    // Empty means no trouble. A text here makes the matching call fail and serves as the reason it
    // reports.
    std::string readFailure, writeFailure, heldBy;
    // Counts successful writes only, as a failing one returns before reaching it.
    int writes = 0;
};

// Borrows the shelf by reference, so what one store wrote outlives it and a test can change the
// failures while a store is open. The shelf must outlive the storage.
class ShelfStorage : public DocumentStorage {
  public:
    explicit ShelfStorage(Shelf& shelf) : shelf_(shelf) {}
    bool Claim(const std::string&, std::string& why) override {
        why = shelf_.heldBy;
        return why.empty();
    }
    ReadResult Read(const std::string& key, std::uintmax_t limit) override {
        ReadResult r;
        if (!shelf_.readFailure.empty()) {
            r.status = Status::Failed;
            r.error = shelf_.readFailure;
            return r;
        }
        const auto it = shelf_.items.find(key);
        if (it == shelf_.items.end()) return r;
        r.status = Status::Found;
        r.size = it->second.size();
        // Hands out at most one character more than the limit, so a caller can tell a text that is
        // too long from one that just fits. With a limit of 10, a text of 25 gives 11 characters
        // and a size of 25.
        r.text = it->second.substr(0, static_cast<std::size_t>(limit + 1));
        return r;
    }
    std::string Write(const std::string& key, const std::string& text) override {
        if (!shelf_.writeFailure.empty()) return shelf_.writeFailure;
        ++shelf_.writes;
        shelf_.items[key] = text;
        return "";
    }
    // Moves the text to a free name and returns that name, or an empty one with the reason in
    // error. Names already taken get a plus sign added, as in k.aside, k.aside+, k.aside++, so an
    // earlier copy is not overwritten. The key must exist, or the lookup with at throws.
    std::string SetAside(const std::string& key, std::string& error) override {
        if (!shelf_.writeFailure.empty()) {
            error = shelf_.writeFailure;
            return "";
        }
        std::string aside = key + ".aside";
        while (shelf_.items.count(aside))
            aside += "+";
        shelf_.items[aside] = shelf_.items.at(key);
        shelf_.items.erase(key);
        return aside;
    }
    std::string Describe(const std::string& key) const override { return key; }

  private:
    Shelf& shelf_;
};

constexpr const char* kKey = "quizgame.prefs";

class DocumentPreferencesTest : public ::testing::Test {
  protected:
    std::unique_ptr<DocumentPreferences> Open() {
        return std::make_unique<DocumentPreferences>(std::make_unique<ShelfStorage>(shelf), kKey);
    }
    std::vector<platform::RecordingLog::Line>& Lines() { return hp.Logs().lines; }

    platform::HeadlessPlatform hp; // receives the log
    Shelf shelf;
};

} // namespace

TEST_F(DocumentPreferencesTest, EveryChangeWritesTheWholeDocumentAndANewPageReadsIt) {
    auto prefs = Open();
    prefs->SetInt("CURRENT_STAGE_INDEX", 3);
    prefs->SetString("LastChargeTime", "2024-05-01 10:00:00");
    EXPECT_EQ(shelf.writes, 2);
    // Compared as parsed JSON, so neither key order nor spacing matters.
    EXPECT_EQ(nlohmann::json::parse(shelf.items.at(kKey)),
              nlohmann::json({{"CURRENT_STAGE_INDEX", 3}, {"LastChargeTime", "2024-05-01 10:00:00"}}));

    auto again = Open();
    EXPECT_EQ(again->GetInt("CURRENT_STAGE_INDEX", 0), 3);
    EXPECT_EQ(again->GetString("LastChargeTime", ""), "2024-05-01 10:00:00");
    EXPECT_TRUE(again->CanKeepProgress());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DocumentPreferencesTest, AValueOfTheWrongTypeReadsAsTheDefaultAndIsKept) {
    // Asked for as integers, a to d are a string, a fraction, 2 to the 40th (too big for a 32-bit
    // int) and null; s is a number asked for as a string.
    shelf.items[kKey] = R"({"a": "4", "b": 4.5, "c": 1099511627776, "d": null, "e": 7, "s": 5})";
    auto prefs = Open();
    for (const char* key : {"a", "b", "c", "d"})
        EXPECT_EQ(prefs->GetInt(key, -1), -1) << key;
    EXPECT_EQ(prefs->GetInt("e", -1), 7);
    EXPECT_EQ(prefs->GetString("s", "dflt"), "dflt");
    prefs->SetInt("e", 8);
    EXPECT_EQ(nlohmann::json::parse(shelf.items.at(kKey))["b"], 4.5) << "what it does not read, it keeps";
}

TEST_F(DocumentPreferencesTest, AnUnreadableDocumentIsKeptAsideAndDefaultsAreUsed) {
    // The first lacks its closing brace, the second is valid JSON but no object, and the third is
    // well formed yet a thousand arrays deep.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {R"({"CURRENT_STAGE_INDEX": 4)", "not valid JSON"},
        {"[1, 2]", "top level is array"},
        {"{\"a\": " + std::string(1000, '[') + std::string(1000, ']') + "}", "nests deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        shelf.items = {{kKey, c.text}};
        Lines().clear();
        auto prefs = Open();
        EXPECT_EQ(prefs->GetInt("CURRENT_STAGE_INDEX", 0), 0);
        EXPECT_TRUE(prefs->All().empty());
        EXPECT_EQ(shelf.items.count(kKey), 0u);
        EXPECT_EQ(shelf.items.at(prefs->AsideName()), c.text) << "kept as it was";
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].level, platform::LogSink::Level::Error);
        EXPECT_NE(Lines()[0].text.find(kKey), std::string::npos) << Lines()[0].text;
        EXPECT_NE(Lines()[0].text.find(c.why), std::string::npos) << Lines()[0].text;

        prefs->SetInt("CURRENT_STAGE_INDEX", 1);
        EXPECT_EQ(Open()->GetInt("CURRENT_STAGE_INDEX", 0), 1) << "a fresh document replaces it";
    }
}

TEST_F(DocumentPreferencesTest, StorageThatCannotBeReadPlaysFromMemoryAndNeverWrites) {
    shelf.items[kKey] = R"({"CURRENT_STAGE_INDEX": 4})";
    shelf.readFailure = "SecurityError";
    auto prefs = Open();
    prefs->SetInt("CURRENT_STAGE_INDEX", 1);
    prefs->SetInt("CURRENT_HEART_AMOUNT", 2);
    prefs->Flush();
    EXPECT_EQ(prefs->GetInt("CURRENT_STAGE_INDEX", 0), 1);
    EXPECT_FALSE(prefs->CanKeepProgress());
    EXPECT_EQ(shelf.writes, 0) << "the document it could not see is not overwritten";
    // Two sets and a flush still leave one log line, so the failure is not reported again on each
    // change.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].text.find("SecurityError"), std::string::npos) << Lines()[0].text;
}

TEST_F(DocumentPreferencesTest, FailingWritesAreLoggedOnceAndTheDocumentGoesOutWhenStorageWorksAgain) {
    auto prefs = Open();
    shelf.writeFailure = "QuotaExceededError";
    for (int i = 1; i <= 3; ++i)
        prefs->SetInt("CURRENT_STAGE_INDEX", i);
    EXPECT_EQ(prefs->GetInt("CURRENT_STAGE_INDEX", 0), 3);
    EXPECT_FALSE(prefs->CanKeepProgress());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].text.find("QuotaExceededError"), std::string::npos) << Lines()[0].text;

    shelf.writeFailure.clear();
    // No value changes here: Flush alone has to send out what the failed writes left in memory,
    // which is 3.
    prefs->Flush();
    EXPECT_TRUE(prefs->CanKeepProgress());
    EXPECT_EQ(Open()->GetInt("CURRENT_STAGE_INDEX", 0), 3);
}

// Another copy owns the progress (held from the start, or taken over later): this one plays on
// from memory, writes nothing and never sets aside what the owner may still read.
TEST_F(DocumentPreferencesTest, ACopyThatDoesNotOwnTheProgressNeverWrites) {
    using Keeping = platform::PreferencesStore::Keeping;
    const struct {
        std::string stored;
        int stage; // as read
    } cases[] = {{R"({"CURRENT_STAGE_INDEX": 4})", 4}, {"{damaged", 0}};
    for (const auto& [stored, stage] : cases) {
        SCOPED_TRACE(stored);
        shelf.items = {{kKey, stored}};
        shelf.heldBy = "is in use by another copy of the game";
        shelf.writes = 0;
        Lines().clear();
        auto prefs = Open();
        EXPECT_EQ(prefs->GetInt("CURRENT_STAGE_INDEX", 0), stage);
        prefs->SetInt("CURRENT_STAGE_INDEX", 5);
        prefs->Flush();
        EXPECT_EQ(prefs->GetInt("CURRENT_STAGE_INDEX", 0), 5);
        EXPECT_EQ(prefs->ProgressKeeping(), Keeping::InUseElsewhere);
        EXPECT_FALSE(prefs->StartedAfresh());
        EXPECT_EQ(shelf.writes, 0);
        // The exact match also proves that nothing was set aside, even for the damaged text, which
        // a store that owned the key would have moved.
        EXPECT_EQ(shelf.items, (std::map<std::string, std::string>{{kKey, stored}}));
        EXPECT_NE(Lines().at(0).text.find("in use by another copy"), std::string::npos) << Lines()[0].text;
    }

    shelf.items.clear();
    shelf.heldBy.clear();
    auto owner = Open();
    owner->SetInt("CURRENT_STAGE_INDEX", 1);
    EXPECT_TRUE(owner->CanKeepProgress());
    owner->Relinquish(); // a tab that another tab took over from
    owner->SetInt("CURRENT_STAGE_INDEX", 2);
    EXPECT_EQ(owner->ProgressKeeping(), Keeping::InUseElsewhere);
    // Memory holds 2 by now, while the shelf keeps the 1 written before the handover.
    EXPECT_EQ(nlohmann::json::parse(shelf.items.at(kKey))["CURRENT_STAGE_INDEX"], 1);
}
