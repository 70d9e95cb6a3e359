/*
 * Flattens a finished run's figures into one JSON object. Lists of records are built first, as
 * arrays of objects, and then placed in the object beside the plain figures; stalls, venue visits,
 * pacing and samples each write themselves through their own ToJson. The report is only read, so
 * it can be written more than once.
 */
#include "app/sim_report.h"

namespace bistro::app {

nlohmann::json SimReport::ToJson() const {
  // Made an array explicitly: a default json value is null, so a run without entries would print
  // null in place of an empty list. The lists below do the same.
  nlohmann::json timelineJson = nlohmann::json::array();
  for (const TimelineEntry& t : timeline) {
    timelineJson.push_back({{"name", t.name},
                            {"frame", t.frame},
                            {"realTime", t.realTime},
                            {"gameTime", t.gameTime},
                            {"timeScale", t.timeScale}});
  }
  nlohmann::json stallsJson = nlohmann::json::array();
  for (const Stall& stall : stalls) stallsJson.push_back(stall.ToJson());
  nlohmann::json venuesJson = nlohmann::json::array();
  for (const VenueVisit& visit : venues) venuesJson.push_back(visit.ToJson());
  nlohmann::json purchasesJson = nlohmann::json::array();
  for (const PurchaseRecord& p : purchases) {
    purchasesJson.push_back({{"at", p.at}, {"node", p.node}, {"level", p.level}, {"from", p.from}});
  }
  // One entry for each stay, so a venue entered twice appears twice.
  nlohmann::json pacingJson = nlohmann::json::array();
  for (const VenuePacing& stay : pacing) pacingJson.push_back(stay.ToJson());
  // A braced list of pairs that each start with a string becomes an object, which is also how the
  // nested "adverts" object is formed. The library's default object sorts its keys, so the order
  // here does not decide the order printed.
  nlohmann::json json{{"venue", venue},
                      {"seed", seed},
                      {"frames", frames},
                      {"realSeconds", realSeconds},
                      {"gameSeconds", gameSeconds},
                      {"timeline", timelineJson},
                      {"services", services},
                      {"customersSpawned", customersSpawned},
                      {"customersServed", customersServed},
                      {"moneyCollected", moneyCollected},
                      {"balances", balances},
                      {"nodes", nodes},
                      {"playerLevel", playerLevel},
                      {"upgradesBought", upgradesBought},
                      {"purchases", purchasesJson},
                      {"workers", workers},
                      {"adverts",
                       {{"rewarded", adverts.rewarded},
                        {"interstitial", adverts.interstitial},
                        {"banner", adverts.banner}}},
                      {"stalls", stallsJson},
                      {"questStep", questStep ? nlohmann::json(*questStep) : nlohmann::json()},
                      {"venues", venuesJson},
                      {"pacing", pacingJson},
                      {"errors", errors},
                      {"warnings", warnings}};
  // The key is left out altogether when sampling was not asked for; when it was, but no sample
  // fell due, an empty array is written.
  if (samples) {
    nlohmann::json samplesJson = nlohmann::json::array();
    for (const EconomySample& sample : *samples) samplesJson.push_back(sample.ToJson());
    json["samples"] = std::move(samplesJson);
  }
  return json;
}

}  // namespace bistro::app
