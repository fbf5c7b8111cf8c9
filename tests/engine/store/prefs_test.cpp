/*
 * Checks integer, float and string settings that the Prefs calls keep in memory and write to a
 * SQLite file. A typical test sets values, calls restart() and reads them again; since reads come
 * from memory, only a check after the restart tells what reached the disk. Some tests open a
 * second SQLite connection to read or change the prefs table directly. The damage tests end the
 * run, spoil the file and start a new engine, which must move the bad file aside and begin with an
 * empty, working store.
 */
#include "engine/store/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/engine_fixture.h"

namespace {
using engine::Prefs;
namespace fs = std::filesystem;

class PrefsTest : public testing_support::EngineTest {
protected:
    fs::path db() const { return dataPath() / "prefs.db"; }
};

TEST_F(PrefsTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(Prefs::getInt("Gem"), 0);
    EXPECT_EQ(Prefs::getInt("Gem", 7), 7);
    EXPECT_EQ(Prefs::getFloat("Volume"), 0.0f);
    EXPECT_EQ(Prefs::getFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::getString("npc"), "");
    EXPECT_EQ(Prefs::getString("pref_time_first_open", "0"), "0");
    // Asking for a key with a default does not create it.
    EXPECT_FALSE(Prefs::hasKey("Gem"));
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::setInt("Gem", 1250);
    Prefs::setInt("Negative", -3);
    Prefs::setFloat("Volume", 0.1f);
    Prefs::setString("LastOpenDate", "20260101");
    Prefs::setString("Empty", "");
    EXPECT_EQ(Prefs::getInt("Gem"), 1250);
    restart();
    EXPECT_TRUE(fs::is_regular_file(db()));
    EXPECT_EQ(Prefs::getInt("Gem"), 1250);
    EXPECT_EQ(Prefs::getInt("Negative"), -3);
    // Compared exactly on purpose: a finite float widens to a double without loss, so a SQLite
    // REAL can give back the same 0.1f.
    EXPECT_EQ(Prefs::getFloat("Volume"), 0.1f);
    EXPECT_EQ(Prefs::getString("LastOpenDate"), "20260101");
    // An empty string is a stored value and not an absent key, so the default "x" below must not
    // be returned.
    EXPECT_TRUE(Prefs::hasKey("Empty"));
    EXPECT_EQ(Prefs::getString("Empty", "x"), "");
}

TEST_F(PrefsTest, OverwriteKeepsTheLastValue) {
    Prefs::setInt("Gem", 1);
    Prefs::setInt("Gem", 2);
    restart();
    EXPECT_EQ(Prefs::getInt("Gem"), 2);
}

TEST_F(PrefsTest, KeysWithSpacesQuotesAndSqlSurvive) {
    // Keys that would break a statement put together from text: quotes, whole SQL fragments, a
    // parameter name and the empty string. The last one has a zero byte inside, and its explicit
    // length of 10 keeps the part after it.
    const std::string keys[] = {"Open Room",
                                "Start Building",
                                "it's",
                                "say \"hi\"",
                                "'; DROP TABLE prefs; --",
                                "Robert'); DELETE FROM prefs; --",
                                "",
                                "?1",
                                "VeltoSdk.Log.clientId",
                                "ünïcode ключ",
                                std::string("nul\0inside", 10)};
    // Each key gets its own number, 1 to 11, so two keys that were merged or mixed up would show
    // as a wrong value.
    int i = 0;
    for (const auto& key : keys) Prefs::setInt(key, ++i);
    Prefs::setString("text", "value with 'quotes' and \"double\" ; DROP TABLE prefs");
    restart();
    i = 0;
    for (const auto& key : keys) EXPECT_EQ(Prefs::getInt(key), ++i) << key;
    // A key handled as a C string would be cut at its zero byte and turn up here as "nul".
    EXPECT_FALSE(Prefs::hasKey("nul"));
    EXPECT_EQ(Prefs::getString("text"), "value with 'quotes' and \"double\" ; DROP TABLE prefs");
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    Prefs::setInt("i", 5);
    Prefs::setFloat("f", 2.5f);
    Prefs::setString("s", "12");
    // The first pass checks the values as set in this run, the second as loaded from the database,
    // so the type has to be stored along with the value. Nothing is converted: the string "12"
    // does not read as the integer 12.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Prefs::getFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::getString("i", "d"), "d");
        EXPECT_EQ(Prefs::getInt("f", -1), -1);
        EXPECT_EQ(Prefs::getString("f", "d"), "d");
        EXPECT_EQ(Prefs::getInt("s", -1), -1);
        EXPECT_EQ(Prefs::getFloat("s", -1.0f), -1.0f);
        EXPECT_TRUE(Prefs::hasKey("s"));
        restart();
    }
}

TEST_F(PrefsTest, ASetOfAnotherTypeReplacesTheType) {
    Prefs::setInt("k", 5);
    // A key has one value whatever its type. If the integer stayed in the database beside the
    // string, it could come back after the restart.
    Prefs::setString("k", "five");
    restart();
    EXPECT_EQ(Prefs::getString("k"), "five");
    EXPECT_EQ(Prefs::getInt("k", -1), -1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreDurable) {
    Prefs::setInt("a", 1);
    Prefs::setInt("b", 2);
    Prefs::setString("c", "3");
    Prefs::deleteKey("a");
    // Deleting an absent key is allowed and must leave the others alone.
    Prefs::deleteKey("never there");
    EXPECT_FALSE(Prefs::hasKey("a"));
    restart();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_EQ(Prefs::getInt("b"), 2);
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
    restart();
    EXPECT_FALSE(Prefs::hasKey("b"));
    EXPECT_FALSE(Prefs::hasKey("c"));
    // deleteAll empties the store but leaves it usable: a key that was wiped can be set again and
    // lasts.
    Prefs::setInt("b", 4);
    restart();
    EXPECT_EQ(Prefs::getInt("b"), 4);
}

TEST_F(PrefsTest, EveryWriteIsCommittedAtOnce) {
    Prefs::setInt("Gem", 99);
    // Another connection sees it while this run still holds the store open.
    sqlite3* other = nullptr;
    // A separate connection sees only committed data, so finding 99 here shows that setInt left no
    // transaction open.
    ASSERT_EQ(sqlite3_open_v2(db().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'Gem'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 99);
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

TEST_F(PrefsTest, AWriteSurvivesAProcessKilledRightAfterIt) {
    // This test makes no Prefs call before the fork, because a SQLite connection must not be
    // carried over into a child process.
    pid_t pid = ::fork();
    if (pid == 0) {
        Prefs::setInt("Gem", 42);
        Prefs::setString("npc", "1/2/");
        ::_exit(0);  // no destructors, no close: as a crash
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The parent's memory knows nothing of the child's writes, so a new run has to load them from
    // the file.
    restart();
    EXPECT_EQ(Prefs::getInt("Gem"), 42);
    EXPECT_EQ(Prefs::getString("npc"), "1/2/");
}

TEST_F(PrefsTest, ReadsAreServedFromMemory) {
    Prefs::setInt("Gem", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE prefs SET value = 5 WHERE key = 'Gem'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The row already holds 5, but the running store answers from its own copy and does not see
    // outside changes until the next run.
    EXPECT_EQ(Prefs::getInt("Gem"), 1);
    restart();
    EXPECT_EQ(Prefs::getInt("Gem"), 5);
}

TEST_F(PrefsTest, SaveFoldsTheLogIntoTheDatabaseFile) {
    Prefs::setInt("Gem", 3);
    // In write-ahead mode a commit may sit only in prefs.db-wal. save() has to bring it into the
    // main file, or the copy made below would lack the row.
    Prefs::save();
    // The database file alone, without its write-ahead log, holds the value.
    testing_support::TempDir copy;
    fs::copy_file(db(), copy.path() / "prefs.db");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((copy.path() / "prefs.db").c_str(), &other), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'Gem'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

class DamagedPrefs : public PrefsTest {
protected:
    // Writes some values, ends the run, lets the test damage the file, then starts a new run.
    template <class Damage>
    void restartAfter(Damage damage) {
        // About 30000 bytes of text, more than seven pages of 4096 bytes, so that cutting the file
        // in half or overwriting its second page hits real content.
        for (int i = 0; i < 300; ++i) Prefs::setString("key " + std::to_string(i), std::string(100, 'x'));
        // The run ends before the damage, so the old engine cannot write to the file afterwards or
        // hold it open.
        engine_.reset();
        damage(db());
        engine_ = std::make_unique<engine::Engine>(config());
    }
    // The caller must start the capture before restartAfter, so that a warning given while the new
    // engine starts is counted too.
    void expectFreshWorkingStore(const engine::Log::Capture& log) {
        EXPECT_FALSE(Prefs::hasKey("key 0"));
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "damaged"), 1);
        // += appends to the file name itself, giving prefs.db.damaged; a / would name an entry
        // inside prefs.db.
        EXPECT_TRUE(fs::exists(fs::path(db()) += ".damaged"));
        Prefs::setInt("Gem", 8);
        restart();
        EXPECT_EQ(Prefs::getInt("Gem"), 8);
    }
};

TEST_F(DamagedPrefs, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    engine::Log::Capture log;
    restartAfter([](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(5000, 'g'); });
    expectFreshWorkingStore(log);
}

TEST_F(DamagedPrefs, TruncatedFileIsMovedAsideAndAFreshStoreStarts) {
    engine::Log::Capture log;
    // The start of the file stays intact, so it still looks like a database; what is wrong is that
    // later pages are gone.
    restartAfter([](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); });
    expectFreshWorkingStore(log);
}

TEST_F(DamagedPrefs, OverwrittenPagesAreMovedAsideAndAFreshStoreStarts) {
    engine::Log::Capture log;
    restartAfter([](const fs::path& p) {
        // Opening for both input and output keeps the existing content, so only bytes 4096 to 7095
        // change. The first page with the file header stays valid, and the damage shows only when
        // later pages are examined.
        std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4096);  // the header of the second page
        f << std::string(3000, '\x5A');
    });
    expectFreshWorkingStore(log);
}

}  // namespace
