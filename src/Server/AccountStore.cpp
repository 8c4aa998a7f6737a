/*
 * Keeps one row per account in a single SQLite table and turns rows into Profile values and back.
 * SignInOrCreate gives the id that the other methods take. AddCoin and AddChar depend on the
 * present value, so they read it through Load and write it within one transaction, while SetName
 * and SetTeam overwrite it with a single statement. Lists of ids are stored as comma-separated
 * text by way of Join and Split.
 */
#include "Server/AccountStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kSaltBytes = 16;
// The hash length and the rounds are not stored with the row, so changing either makes existing
// accounts refuse their passcodes. The salt length can change, since each salt is read back from
// its row.
constexpr int kHashBytes = 32;
constexpr int kHashRounds = 20'000;
constexpr int kBusyMilliseconds = 2000;

std::string Hash(const std::string& passcode, const std::string& salt) {
    std::string hash(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(passcode.data(), static_cast<int>(passcode.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kHashRounds, EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(hash.data())) != 1) {
        throw std::runtime_error("can't hash a passcode");
    }
    return hash;
}

// The ids 3, -1 and 7 become "3,-1,7". An empty list becomes an empty text, which Split turns back
// into an empty list.
std::string Join(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

std::vector<int> Split(const std::string& text) {
    std::vector<int> ids;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, ',');) {
        try {
            // Reads the leading number, so "7x" gives 7; a part without one, or one out of an
            // int's range, throws.
            ids.push_back(std::stoi(part));
        } catch (const std::exception&) {
            // Only this server writes the column; a part that doesn't read is dropped.
        }
    }
    return ids;
}

}  // namespace

AccountStore::AccountStore(const std::string& dataFolder) {
    const std::string file =
        dataFolder.empty() ? ":memory:" : (std::filesystem::path(dataFolder) / "accounts.sqlite3").string();
    database_ =
        std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyMilliseconds);
    database_->exec("PRAGMA journal_mode=WAL");
    // SignInOrCreate inserts just the account, salt and hash, so these defaults make up the new
    // profile. An existing table is left as it is: a column added here would not appear in an
    // older file.
    database_->exec(
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, account TEXT UNIQUE NOT NULL, salt BLOB NOT NULL,"
        " hash BLOB NOT NULL, name TEXT NOT NULL DEFAULT '', coin INTEGER NOT NULL DEFAULT 0,"
        " chars TEXT NOT NULL DEFAULT '', team TEXT NOT NULL DEFAULT '0,-1,-1')");
}

// Defined here because the header only declares SQLite::Database, and the unique_ptr needs the
// full type to delete it.
AccountStore::~AccountStore() = default;

std::pair<AccountStore::SignIn, int64_t> AccountStore::SignInOrCreate(const std::string& account,
                                                                      const std::string& passcode) {
    SQLite::Statement find(*database_, "SELECT id, salt, hash FROM accounts WHERE account = ?");
    find.bind(1, account);
    if (find.executeStep()) {
        const int64_t id = find.getColumn(0).getInt64();
        const std::string salt = find.getColumn(1).getString();
        const std::string stored = find.getColumn(2).getString();
        const std::string given = Hash(passcode, salt);
        // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
        // both sides. Its running time doesn't depend on where they differ.
        const bool same =
            stored.size() == given.size() && CRYPTO_memcmp(stored.data(), given.data(), given.size()) == 0;
        // The id is filled in for a refusal too, so callers must look at the SignIn value before
        // using it.
        return {same ? SignIn::known : SignIn::refused, id};
    }
    std::string salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1) {
        throw std::runtime_error("no random bytes for a salt");
    }
    SQLite::Statement insert(*database_, "INSERT INTO accounts (account, salt, hash) VALUES (?, ?, ?)");
    insert.bind(1, account);
    insert.bind(2, salt.data(), static_cast<int>(salt.size()));
    const std::string hash = Hash(passcode, salt);
    insert.bind(3, hash.data(), static_cast<int>(hash.size()));
    insert.exec();
    return {SignIn::created, database_->getLastInsertRowid()};
}

std::optional<AccountStore::Profile> AccountStore::Load(int64_t id) {
    SQLite::Statement find(*database_, "SELECT name, coin, chars, team FROM accounts WHERE id = ?");
    find.bind(1, id);
    if (!find.executeStep()) return std::nullopt;
    return Profile{find.getColumn(0).getString(), find.getColumn(1).getInt(), Split(find.getColumn(2).getString()),
                   Split(find.getColumn(3).getString())};
}

void AccountStore::SetName(int64_t id, const std::string& name) {
    SQLite::Statement update(*database_, "UPDATE accounts SET name = ? WHERE id = ?");
    update.bind(1, name);
    update.bind(2, id);
    update.exec();
}

bool AccountStore::AddCoin(int64_t id, int64_t amount, int& balance) {
    // Leaving without a commit rolls back, so both early returns change nothing and leave balance
    // unset.
    SQLite::Transaction transaction(*database_);
    const auto profile = Load(id);
    if (!profile) return false;
    const int64_t total = static_cast<int64_t>(profile->coin) + amount;
    if (total < 0) return false;
    // The sum is taken in 64 bits and then capped. With 100 coins, an amount of -150 gives -50 and
    // is refused above; 10 more on top of INT_MAX stays at INT_MAX.
    balance = static_cast<int>(std::min<int64_t>(total, INT_MAX));
    SQLite::Statement update(*database_, "UPDATE accounts SET coin = ? WHERE id = ?");
    update.bind(1, balance);
    update.bind(2, id);
    update.exec();
    transaction.commit();
    return true;
}

void AccountStore::AddChar(int64_t id, int charId) {
    SQLite::Transaction transaction(*database_);
    auto profile = Load(id);
    // An unknown account or a character already owned ends the call without a write, so repeating
    // it is harmless.
    if (!profile || std::find(profile->chars.begin(), profile->chars.end(), charId) != profile->chars.end()) return;
    profile->chars.push_back(charId);
    SQLite::Statement update(*database_, "UPDATE accounts SET chars = ? WHERE id = ?");
    update.bind(1, Join(profile->chars));
    update.bind(2, id);
    update.exec();
    transaction.commit();
}

void AccountStore::SetTeam(int64_t id, const std::vector<int>& team) {
    SQLite::Statement update(*database_, "UPDATE accounts SET team = ? WHERE id = ?");
    update.bind(1, Join(team));
    update.bind(2, id);
    update.exec();
}
