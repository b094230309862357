#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/EnumTraits.h"

// The status every purchase-flow result carries.
enum class IapOperationStatusType {
    Success = 0,
    Failed = 1,
    Cancelled = 2,
    // Declared for the stores that have them; no operation of the game produces these two.
    Pending = 3,
    NotInitialized = 4,
    Unsupported = 5,
};
ENGINE_ENUM_NAMES(IapOperationStatusType, Success, Failed, Cancelled, Pending, NotInitialized, Unsupported)

// The outcome of the subscription check; Unknown also before any check has run.
enum class SubscriptionValidationStatus {
    Active = 0,
    Inactive = 1,
    Unknown = 2,
};
ENGINE_ENUM_NAMES(SubscriptionValidationStatus, Active, Inactive, Unknown)

// The outcome of preparing a payment provider. Immutable.
class IapInitializeResult {
public:
    IapInitializeResult(IapOperationStatusType status, std::optional<std::string> errorMessage)
        : status_(status), errorMessage_(std::move(errorMessage)) {}

    static IapInitializeResult Success() { return {IapOperationStatusType::Success, std::nullopt}; }
    static IapInitializeResult Failed(std::optional<std::string> errorMessage) {
        return {IapOperationStatusType::Failed, std::move(errorMessage)};
    }

    IapOperationStatusType Status() const { return status_; }
    const std::optional<std::string>& ErrorMessage() const { return errorMessage_; }
    bool IsSuccess() const { return status_ == IapOperationStatusType::Success; }

private:
    IapOperationStatusType status_;
    std::optional<std::string> errorMessage_;
};

// The outcome of one purchase, about the product the store named (or the one asked for). There is
// no transaction id: no provider of the game has one to give. Immutable.
template <class T>
class IapPurchaseResult {
public:
    IapPurchaseResult(T product, IapOperationStatusType status, std::optional<std::string> errorMessage)
        : product_(product), status_(status), errorMessage_(std::move(errorMessage)) {}

    static IapPurchaseResult Success(T product) { return {product, IapOperationStatusType::Success, std::nullopt}; }
    static IapPurchaseResult Failed(T product, std::optional<std::string> errorMessage) {
        return {product, IapOperationStatusType::Failed, std::move(errorMessage)};
    }
    static IapPurchaseResult Cancelled(T product) { return {product, IapOperationStatusType::Cancelled, std::nullopt}; }
    // The message may itself be absent (the store provider passes none).
    static IapPurchaseResult NotInitialized(T product, std::optional<std::string> errorMessage) {
        return {product, IapOperationStatusType::NotInitialized, std::move(errorMessage)};
    }

    T Product() const { return product_; }
    IapOperationStatusType Status() const { return status_; }
    const std::optional<std::string>& ErrorMessage() const { return errorMessage_; }
    // The message, or empty text when there is none.
    std::string ErrorText() const { return errorMessage_.value_or(std::string()); }
    bool IsSuccess() const { return status_ == IapOperationStatusType::Success; }

private:
    T product_;
    IapOperationStatusType status_;
    std::optional<std::string> errorMessage_;
};

// The outcome of asking what the player owns. A failed restore has no list; read RestoredProducts
// only after IsSuccess. Immutable.
template <class T>
class IapRestoreResult {
public:
    IapRestoreResult(IapOperationStatusType status, std::optional<std::vector<T>> restoredProducts,
                     std::optional<std::string> errorMessage)
        : status_(status), restoredProducts_(std::move(restoredProducts)), errorMessage_(std::move(errorMessage)) {}

    static IapRestoreResult Success(std::vector<T> restoredProducts) {
        return {IapOperationStatusType::Success, std::move(restoredProducts), std::nullopt};
    }
    static IapRestoreResult Failed(std::optional<std::string> errorMessage) {
        return {IapOperationStatusType::Failed, std::nullopt, std::move(errorMessage)};
    }

    IapOperationStatusType Status() const { return status_; }
    // Empty for a failed restore as for one with nothing to restore; HasProducts tells them apart.
    const std::vector<T>& RestoredProducts() const {
        static const std::vector<T> none;
        return restoredProducts_ ? *restoredProducts_ : none;
    }
    bool HasProducts() const { return restoredProducts_.has_value(); }
    const std::optional<std::string>& ErrorMessage() const { return errorMessage_; }
    std::string ErrorText() const { return errorMessage_.value_or(std::string()); }
    bool IsSuccess() const { return status_ == IapOperationStatusType::Success; }

private:
    IapOperationStatusType status_;
    std::optional<std::vector<T>> restoredProducts_;
    std::optional<std::string> errorMessage_;
};

// Turns a bought product into what it gives in the game.
template <class T>
class IIapRewardHandler {
public:
    virtual ~IIapRewardHandler() = default;
    // Everything a freshly bought product gives.
    virtual void GrantPurchase(T product) = 0;
    // What a product reported again by a restore gives (for most handlers its lasting effects only).
    virtual void GrantRestoredPurchase(T product) = 0;
};

// A reward handler's second contract: the store's word on the subscription.
class ISubscriptionStateHandler {
public:
    virtual ~ISubscriptionStateHandler() = default;
    virtual void OnSubscriptionActivated() = 0;
    virtual void OnSubscriptionExpired() = 0;
};

// A reward handler's answer, before any payment, on whether a product would give anything at all:
// a product that grants nothing is never sold.
template <class T>
class IIapGrantCatalogue {
public:
    virtual ~IIapGrantCatalogue() = default;
    virtual bool GrantsSomething(T product) const = 0;
};

// A base for handlers that are plain objects: a restored product is granted again in full unless
// the handler says otherwise.
template <class T>
class IapRewardHandlerBase : public IIapRewardHandler<T> {
public:
    void GrantPurchase(T product) override = 0;
    void GrantRestoredPurchase(T product) override { GrantPurchase(product); }
};
