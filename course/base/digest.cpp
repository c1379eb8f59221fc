/*
 * Makes digest text from bytes and checks such text against bytes. The kind in front steers both
 * checks: it picks the algorithm or the digit count, and text with neither kind gives false.
 * SHA-256 needs libgcrypt, set up at the first call that wants it; FNV-1a is computed here.
 */
#include "course/base/digest.h"

#include <gcrypt.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace zerizo::course {

namespace {

// libgcrypt wants its version checked before its first use, once; no
// secure memory is needed for a digest of public bytes.
bool gcrypt_ready()
{
    // Runs once, even with several threads; a failed version check is kept, so later calls give
    // false too.
    static const bool ready = [] {
        if (gcry_check_version(GCRYPT_VERSION) == nullptr)
            return false;
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    return ready;
}

std::string hex_of(const unsigned char* bytes, std::size_t count)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: byte 0x3c gives "3c".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

bool hex_digits(std::string_view text, std::size_t count)
{
    if (text.size() != count)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}  // namespace

std::string content_digest(std::string_view bytes)
{
    unsigned char sum[32];
    // The hash call is not told the size of `sum`, so the length is checked first.
    if (!gcrypt_ready() || gcry_md_get_algo_dlen(GCRY_MD_SHA256) != sizeof sum)
        throw std::runtime_error("libgcrypt: SHA-256 is not to be had");
    gcry_md_hash_buffer(GCRY_MD_SHA256, sum, bytes.data(), bytes.size());
    return std::string(sha256_kind) + hex_of(sum, sizeof sum);
}

std::string fnv1a64_digest(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        // Without the cast, a signed char such as 0xe9 would be sign-extended and flip the upper
        // bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    // 16 digits, zero-padded, and the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(fnv1a64_kind) + text;
}

bool well_formed_digest(std::string_view digest)
{
    if (digest.starts_with(sha256_kind))
        return hex_digits(digest.substr(sha256_kind.size()), 64);
    if (digest.starts_with(fnv1a64_kind))
        return hex_digits(digest.substr(fnv1a64_kind.size()), 16);
    return false;
}

bool has_digest(std::string_view bytes, std::string_view digest)
{
    // Compared as text, so upper-case digits never match; throws when libgcrypt is not ready.
    if (digest.starts_with(sha256_kind))
        return content_digest(bytes) == digest;
    if (digest.starts_with(fnv1a64_kind))
        return fnv1a64_digest(bytes) == digest;
    return false;
}

}  // namespace zerizo::course
