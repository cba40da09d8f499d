/*
 * Hashes and checks login passwords in libsodium's Argon2id string format. A stored text without
 * the hash prefix is compared as plain text. The library is started once, the first time it is
 * needed.
 */
#include "shell/PasswordHash.h"

#include "platform/vb/VbError.h"

#include <sodium.h>

namespace shell::password {
namespace {

void ensureSodium() {
    // The static makes sodium_init run once per process; a failed start is remembered and raises
    // again on every later call.
    static const int ready = sodium_init();
    if (ready < 0) throw vb::Error(5, "The password library could not be started");
}

} // namespace

QString hash(const QString& clear) {
    ensureSodium();
    const QByteArray bytes = clear.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw vb::Error(7, "Out of memory");
    // The encoded hash is plain ASCII, so reading it as Latin-1 keeps it exact.
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool matches(const QString& entry, const QString& stored) {
    // Any text without the $argon2 prefix is compared as clear text, including the empty text,
    // which then matches only an empty entry.
    if (!isHash(stored)) return entry == stored;
    ensureSodium();
    const QByteArray s = stored.toLatin1();
    const QByteArray e = entry.toUtf8();
    // The stored string carries its own salt and cost limits, so verification needs no other
    // parameters.
    return crypto_pwhash_str_verify(s.constData(), e.constData(), static_cast<unsigned long long>(e.size())) == 0;
}

} // namespace shell::password
