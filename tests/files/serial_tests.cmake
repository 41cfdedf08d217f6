# Read by ctest: store tests that move tens of MiB through the store or hold
# hundreds of connections and threads run with no other test beside them, so
# the margins they allow hold on a busy machine.
set_tests_properties(
  StoreServer.RefusesABodyPastTheCapWhateverItsEncoding
  StoreServer.ServesRequestsWhileManySlowClientsTrickle
  StoreServer.ACrowdFromOneAddressLeavesAnotherAddressServed
  StoreServer.ARefusedSaveReachesAClientThatSendsItsWholeBodyFirst
  PROPERTIES RUN_SERIAL TRUE)
