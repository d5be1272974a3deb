// A product query: how the ids to query are obtained (one list, or in-app and
// subscription lists apart) and where the outcome goes. Immutable: each On... answers a
// new context with the same id.
#pragma once

#include "framework/billing/Delegates.h"
#include "framework/core/Context.h"

namespace Pallex::Billing {

class QueryContext final : public Context {
public:
    QueryContext() = default;
    QueryContext(QueryRequestDelegate queryRequest, SuccessQueryDelegate successQuery,
                 FailureQueryDelegate failureQuery);
    QueryContext(QueryItemsRequestDelegate queryItemsRequest, SuccessQueryDelegate successQuery,
                 FailureQueryDelegate failureQuery);
    QueryContext(QueryRequestDelegate queryRequest, QueryItemsRequestDelegate queryItemsRequest,
                 SuccessQueryDelegate successQuery, FailureQueryDelegate failureQuery);
    QueryContext(int id, QueryRequestDelegate queryRequest, QueryItemsRequestDelegate queryItemsRequest,
                 SuccessQueryDelegate successQuery, FailureQueryDelegate failureQuery);

    const QueryRequestDelegate& QueryRequest() const noexcept { return queryRequest_; }
    const QueryItemsRequestDelegate& QueryItemsRequest() const noexcept { return queryItemsRequest_; }
    const SuccessQueryDelegate& SuccessQuery() const noexcept { return successQuery_; }
    const FailureQueryDelegate& FailureQuery() const noexcept { return failureQuery_; }

    // Each request form clears the other, so a derived context holds at most one.
    QueryContext OnQueryRequest(QueryRequestDelegate queryRequest) const;
    QueryContext OnQueryRequest(QueryItemsRequestDelegate queryItemsRequest) const;
    QueryContext OnSuccess(SuccessQueryDelegate successQuery) const;
    QueryContext OnFailure(FailureQueryDelegate failureQuery) const;

    // Hands a copy to the billing service's query queue.
    void Execute() override;

private:
    QueryRequestDelegate queryRequest_;
    QueryItemsRequestDelegate queryItemsRequest_;
    SuccessQueryDelegate successQuery_;
    FailureQueryDelegate failureQuery_;
};

}  // namespace Pallex::Billing
