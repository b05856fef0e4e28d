# The cargo integration service (ICargas) over the shared catalog.
zulka_soap_contract(ZULKA_CONTRACT_SOURCES cargo cargo/cargo.contract ${ZULKA_CATALOG_DESCRIPTION})
list(APPEND ZULKA_SERVICE_MODULES cargo)
