#pragma once
// The login password in table Pwd of the settings database suprt.dll of the
// program folder (made when missing; an empty table is the empty password).
// The password is kept as a salted slow hash (PasswordHash.h); a password an
// older settings database keeps in the clear is replaced by its hash at the
// first successful login. The password never goes into a log or a message.
#include "platform/db/Database.h"

#include <QString>

namespace shell::PasswordStore {

QString path();                 // suprt.dll of the program folder
// Opens the settings database, making it with an empty table Pwd when missing,
// and widening an older table whose field is too short for a hash.
db::Database open();
// The stored text of the first row ("" when the table is empty).
QString stored(db::Database& settings);
// Writes the text into the first row (adding it when the table is empty).
void store(db::Database& settings, const QString& text);

// True when the entry (its surrounding blanks already removed) is the
// password; a clear password is then converted to its hash.
bool checkLogin(const QString& entry);
// Stores the hash of a new password.
void changePassword(const QString& newPassword);

} // namespace shell::PasswordStore
