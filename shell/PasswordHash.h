#pragma once
// The login password as the settings database keeps it: a salted, slow hash
// (libsodium's crypto_pwhash_str, Argon2id). A stored text that is not such a
// hash is a password kept in the clear by an older settings database; it is
// compared as it stands and converted to a hash by the caller.
#include <QString>

namespace shell::password {

// A new hash of the password (a fresh salt each time).
QString hash(const QString& clear);
// True when the stored text is a hash made by hash().
bool isHash(const QString& stored);
// True when the entry is the password the stored text stands for: a hash is
// verified, a clear text compared as it is; an empty stored text is the empty
// password.
bool matches(const QString& entry, const QString& stored);

} // namespace shell::password
