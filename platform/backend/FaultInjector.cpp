#include "platform/backend/FaultInjector.h"

#include <algorithm>

#include "platform/backend/DatabasePath.h"

namespace Platform {

namespace {

FaultRule MakeRule(FaultService service, std::string prefix, FaultAction action, int delay, int code,
                   std::string message, int times) {
    FaultRule rule;
    rule.Service = service;
    rule.PathPrefix = std::move(prefix);
    rule.Action = action;
    rule.DelayMs = delay;
    rule.Code = code;
    rule.Message = std::move(message);
    rule.RemainingUses = times;
    return rule;
}

FaultRule MakeAuthRule(AuthOperation op, FaultAction action, int delay, int code, std::string message, int times) {
    FaultRule rule = MakeRule(FaultService::Auth, {}, action, delay, code, std::move(message), times);
    rule.Operation = op;
    return rule;
}

// Storage object paths may hold dots, so they are compared as plain segments here.
std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) out.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

void FaultInjector::FailDatabase(std::string prefix, DatabaseError code, std::string message, int times) {
    Add(MakeRule(FaultService::Database, std::move(prefix), FaultAction::Fail, 0, static_cast<int>(code),
                 std::move(message), times));
}
void FaultInjector::DelayDatabase(std::string prefix, int ms, int times) {
    Add(MakeRule(FaultService::Database, std::move(prefix), FaultAction::Delay, ms, 0, {}, times));
}
void FaultInjector::NeverAnswerDatabase(std::string prefix, int times) {
    Add(MakeRule(FaultService::Database, std::move(prefix), FaultAction::NeverAnswer, 0, 0, {}, times));
}
void FaultInjector::FailStorage(std::string prefix, StorageError code, std::string message, int times) {
    Add(MakeRule(FaultService::Storage, std::move(prefix), FaultAction::Fail, 0, static_cast<int>(code),
                 std::move(message), times));
}
void FaultInjector::DelayStorage(std::string prefix, int ms, int times) {
    Add(MakeRule(FaultService::Storage, std::move(prefix), FaultAction::Delay, ms, 0, {}, times));
}
void FaultInjector::NeverAnswerStorage(std::string prefix, int times) {
    Add(MakeRule(FaultService::Storage, std::move(prefix), FaultAction::NeverAnswer, 0, 0, {}, times));
}
void FaultInjector::FailAuth(AuthOperation op, AuthError code, std::string message, int times) {
    Add(MakeAuthRule(op, FaultAction::Fail, 0, static_cast<int>(code), std::move(message), times));
}
void FaultInjector::DelayAuth(AuthOperation op, int ms, int times) {
    Add(MakeAuthRule(op, FaultAction::Delay, ms, 0, {}, times));
}
void FaultInjector::NeverAnswerAuth(AuthOperation op, int times) {
    Add(MakeAuthRule(op, FaultAction::NeverAnswer, 0, 0, {}, times));
}

FaultDecision FaultInjector::Decide(FaultService service, std::string_view path, AuthOperation operation) {
    FaultDecision decision;
    const auto segments = Split(path);
    for (auto& rule : rules_) {
        if (rule.Service != service || rule.RemainingUses == 0) continue;
        if (service == FaultService::Auth) {
            if (rule.Operation != AuthOperation::Any && rule.Operation != operation) continue;
        } else if (!DatabasePath::IsPrefix(Split(rule.PathPrefix), segments)) {
            continue;
        }
        if (rule.RemainingUses > 0) --rule.RemainingUses;
        decision.DelayMs = std::max(decision.DelayMs, rule.DelayMs);
        switch (rule.Action) {
        case FaultAction::NeverAnswer: decision.Never = true; break;
        case FaultAction::Fail:
            if (!decision.Fail) {
                decision.Fail = true;
                decision.Code = rule.Code;
                decision.Message = rule.Message;
            }
            break;
        case FaultAction::Delay: break;
        }
    }
    std::erase_if(rules_, [](const FaultRule& r) { return r.RemainingUses == 0; });
    return decision;
}

} // namespace Platform
