#include "framework/billing/QueryContext.h"

#include "framework/billing/BillingServiceEntry.h"

namespace Pallex::Billing {

QueryContext::QueryContext(QueryRequestDelegate queryRequest, SuccessQueryDelegate successQuery,
                           FailureQueryDelegate failureQuery)
    : queryRequest_(std::move(queryRequest)),
      successQuery_(std::move(successQuery)),
      failureQuery_(std::move(failureQuery)) {}

QueryContext::QueryContext(QueryItemsRequestDelegate queryItemsRequest, SuccessQueryDelegate successQuery,
                           FailureQueryDelegate failureQuery)
    : queryItemsRequest_(std::move(queryItemsRequest)),
      successQuery_(std::move(successQuery)),
      failureQuery_(std::move(failureQuery)) {}

QueryContext::QueryContext(QueryRequestDelegate queryRequest, QueryItemsRequestDelegate queryItemsRequest,
                           SuccessQueryDelegate successQuery, FailureQueryDelegate failureQuery)
    : queryRequest_(std::move(queryRequest)),
      queryItemsRequest_(std::move(queryItemsRequest)),
      successQuery_(std::move(successQuery)),
      failureQuery_(std::move(failureQuery)) {}

QueryContext::QueryContext(int id, QueryRequestDelegate queryRequest,
                           QueryItemsRequestDelegate queryItemsRequest, SuccessQueryDelegate successQuery,
                           FailureQueryDelegate failureQuery)
    : Context(id),
      queryRequest_(std::move(queryRequest)),
      queryItemsRequest_(std::move(queryItemsRequest)),
      successQuery_(std::move(successQuery)),
      failureQuery_(std::move(failureQuery)) {}

QueryContext QueryContext::OnQueryRequest(QueryRequestDelegate queryRequest) const {
    return QueryContext(Id(), std::move(queryRequest), nullptr, successQuery_, failureQuery_);
}

QueryContext QueryContext::OnQueryRequest(QueryItemsRequestDelegate queryItemsRequest) const {
    return QueryContext(Id(), nullptr, std::move(queryItemsRequest), successQuery_, failureQuery_);
}

QueryContext QueryContext::OnSuccess(SuccessQueryDelegate successQuery) const {
    return QueryContext(Id(), queryRequest_, queryItemsRequest_, std::move(successQuery), failureQuery_);
}

QueryContext QueryContext::OnFailure(FailureQueryDelegate failureQuery) const {
    return QueryContext(Id(), queryRequest_, queryItemsRequest_, successQuery_, std::move(failureQuery));
}

void QueryContext::Execute() { BillingServiceEntry::Query(*this); }

}  // namespace Pallex::Billing
