/*
 * Implements the verifier and proof arithmetic with OpenSSL. clientKey derives the key shared by
 * both sides of the scheme. makeRoleVerifier hashes that key with a fresh salt, while roleProof
 * masks it with a signature over the role and challenge. A proof matches a verifier only when
 * password, salt and iteration count are the same. toHex and fromHex move these byte strings
 * through text parameters.
 */
#include "platform/db/role_proof.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/db/errors.h"

namespace zulka::db {
namespace {

constexpr int kIterations = 4096;
constexpr int kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

const unsigned char* bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string hmac(std::string_view key, std::string_view data) {
    // The buffer is allocated at the largest digest size and then trimmed to the length HMAC
    // reports, which is 32 bytes for SHA-256.
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), bytes(data), data.size(),
              reinterpret_cast<unsigned char*>(out.data()), &length))
        throw DatabaseError("The role proof could not be computed (HMAC)");
    out.resize(length);
    return out;
}

std::string sha256(std::string_view data) {
    std::string out(SHA256_DIGEST_LENGTH, '\0');
    SHA256(bytes(data), data.size(), reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string clientKey(std::string_view password, std::string_view salt, int iterations) {
    // PBKDF2 output is fixed at kKeyBytes (32 bytes), the SHA-256 size that the later XOR relies
    // on.
    std::string salted(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(salted.size()),
                          reinterpret_cast<unsigned char*>(salted.data())) != 1)
        throw DatabaseError("The role proof could not be computed (PBKDF2)");
    return hmac(salted, "Client Key");
}

}  // namespace

RoleVerifier makeRoleVerifier(std::string_view password) {
    RoleVerifier verifier;
    verifier.salt.resize(kSaltBytes);
    // A failed random generator raises an error rather than leaving the 16-byte salt unfilled.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(verifier.salt.data()), kSaltBytes) != 1)
        throw DatabaseError("No random salt could be made for the role password");
    verifier.iterations = kIterations;
    verifier.storedKey = sha256(clientKey(password, verifier.salt, verifier.iterations));
    return verifier;
}

std::string roleProof(std::string_view role, std::string_view password, std::string_view salt, int iterations,
                      std::string_view challenge) {
    // The iteration count comes from the server, so it is bounded before PBKDF2 runs; a value such
    // as 0 from an unparsable field is refused here.
    if (iterations < 1 || iterations > 10'000'000) throw DatabaseError("The server asked for an unusable role proof");
    std::string proof = clientKey(password, salt, iterations);
    const std::string signature = hmac(sha256(proof), std::string(role) + std::string(challenge));
    // Both proof and signature are 32-byte SHA-256 outputs, so every byte of the proof is masked.
    for (std::size_t k = 0; k < proof.size(); ++k) proof[k] = static_cast<char>(proof[k] ^ signature[k]);
    return proof;
}

std::string toHex(std::string_view data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (const unsigned char c : data) {
        // The high nibble comes first, so byte 0xA5 becomes "a5".
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string fromHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw DatabaseError("The server sent a role challenge that is not hexadecimal");
    };
    // An odd length cannot form whole bytes; each pair then gives high*16+low, so "a5" gives 165.
    if (hex.size() % 2) throw DatabaseError("The server sent a role challenge that is not hexadecimal");
    std::string out(hex.size() / 2, '\0');
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = static_cast<char>(digit(hex[2 * k]) * 16 + digit(hex[2 * k + 1]));
    return out;
}

}  // namespace zulka::db
