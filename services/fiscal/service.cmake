# The NF-e, MDF-e and CT-e contracts of the cargo-management server, each a module of its own over
# the shared catalog.
foreach(module nfe mdfe cte)
  zulka_soap_contract(ZULKA_CONTRACT_SOURCES ${module} fiscal/${module}.contract ${ZULKA_CATALOG_DESCRIPTION})
  list(APPEND ZULKA_SERVICE_MODULES ${module})
endforeach()
