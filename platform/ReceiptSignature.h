#pragma once
// Ed25519 signatures of store receipts through OpenSSL. A receipt is JSON with "Store",
// "TransactionID", "Payload" (the product id) and "Signature" (base64 over the other three).
#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct ReceiptFields {
    std::string Store;
    std::string TransactionId;
    std::string Payload;
};

class ReceiptSignature {
public:
    // A new private key (EVP_PKEY); never empty (throws std::runtime_error when OpenSSL cannot).
    static std::shared_ptr<void> NewKey();
    static std::string PublicKeyPem(const std::shared_ptr<void>& key);
    static std::string SignedReceipt(const std::shared_ptr<void>& key, const ReceiptFields& fields);
    // The receipt's fields when it parses and its signature matches `publicKeyPem`; else nothing,
    // with the reason in `error`.
    static std::optional<ReceiptFields> Verify(const std::string& receipt, const std::string& publicKeyPem,
                                               std::string* error = nullptr);
};

} // namespace Platform
