/*
 * Signs store receipts and checks them with an Ed25519 key pair. NewKey makes the private key,
 * PublicKeyPem exports its public half as text, SignedReceipt turns fields into signed JSON, and
 * Verify reads such JSON back against the exported text. Signing and checking both build their
 * bytes through Message, so they agree only while they share it. A failed signing throws, while a
 * failed check gives an empty result and a reason.
 */
#include "platform/ReceiptSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/format/Crypto.h"

namespace Platform {

namespace {

// Store "A", transaction "7" and payload "p" give "A|7|p". Another order or separator would make
// receipts signed earlier fail in Verify.
std::string Message(const ReceiptFields& f) { return f.Store + "|" + f.TransactionId + "|" + f.Payload; }

EVP_PKEY* Raw(const std::shared_ptr<void>& key) { return static_cast<EVP_PKEY*>(key.get()); }

void Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
}

} // namespace

std::shared_ptr<void> ReceiptSignature::NewKey() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    // The steps stop at the first failure, so the key is handed on only after all three succeeded;
    // the context is freed on both paths.
    if (!ctx || EVP_PKEY_keygen_init(ctx) <= 0 || EVP_PKEY_keygen(ctx, &key) <= 0) {
        EVP_PKEY_CTX_free(ctx);
        throw std::runtime_error("receipt signing key could not be made");
    }
    EVP_PKEY_CTX_free(ctx);
    // The deleter travels with the pointer, so the last owner frees the key through OpenSSL
    // although the type is void.
    return std::shared_ptr<void>(key, [](void* k) { EVP_PKEY_free(static_cast<EVP_PKEY*>(k)); });
}

std::string ReceiptSignature::PublicKeyPem(const std::shared_ptr<void>& key) {
    BIO* bio = BIO_new(BIO_s_mem());
    std::string out;
    if (bio && PEM_write_bio_PUBKEY(bio, Raw(key)) == 1) {
        char* data = nullptr;
        // The data pointer leads into the BIO's own buffer, so the text is copied out before
        // BIO_free. If the export fails, the result stays empty.
        const long size = BIO_get_mem_data(bio, &data);
        out.assign(data, static_cast<size_t>(size));
    }
    BIO_free(bio);
    return out;
}

std::string ReceiptSignature::SignedReceipt(const std::shared_ptr<void>& key, const ReceiptFields& fields) {
    const std::string message = Message(fields);
    std::vector<uint8_t> signature(64);
    size_t length = signature.size();
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    // Ed25519 does its own hashing, so no digest is named and the message goes in as one piece.
    const bool ok = md && EVP_DigestSignInit(md, nullptr, nullptr, nullptr, Raw(key)) == 1 &&
                    EVP_DigestSign(md, signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                                   message.size()) == 1;
    EVP_MD_CTX_free(md);
    if (!ok) throw std::runtime_error("receipt could not be signed");
    signature.resize(length);
    nlohmann::ordered_json doc = {{"Store", fields.Store},
                                  {"TransactionID", fields.TransactionId},
                                  {"Payload", fields.Payload},
                                  {"Signature", Engine::Crypto::ToBase64(signature)}};
    return doc.dump();
}

std::optional<ReceiptFields> ReceiptSignature::Verify(const std::string& receipt, const std::string& publicKeyPem,
                                                      std::string* error) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // takes the same branch as a missing signature.
    nlohmann::json doc = nlohmann::json::parse(receipt, nullptr, false);
    if (!doc.is_object() || !doc.contains("Signature") || !doc["Signature"].is_string()) {
        Fail(error, "the receipt is not readable");
        return std::nullopt;
    }
    ReceiptFields fields;
    fields.Store = doc.value("Store", "");
    fields.TransactionId = doc.value("TransactionID", "");
    fields.Payload = doc.value("Payload", "");
    auto signature = Engine::Crypto::FromBase64(doc["Signature"].get<std::string>());
    if (!signature) {
        Fail(error, "the receipt's signature is not readable");
        return std::nullopt;
    }
    if (publicKeyPem.empty()) {
        Fail(error, "no store key is configured");
        return std::nullopt;
    }
    // The BIO reads the caller's string in place; the parsed key does not depend on it, so the BIO
    // can be freed before the key is used.
    BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key) {
        Fail(error, "the configured store key is not readable");
        return std::nullopt;
    }
    const std::string message = Message(fields);
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    const bool ok = md && EVP_DigestVerifyInit(md, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestVerify(md, signature->data(), signature->size(),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(key);
    if (!ok) {
        Fail(error, "the receipt's signature does not match the store key");
        return std::nullopt;
    }
    return fields;
}

} // namespace Platform
