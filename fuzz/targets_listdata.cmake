# The fuzz targets of the list data model's own stream forms: a category's conditions.
qx_fuzz_target(ConditionStream QX8GeneralRuntimePack3)
# The sequences of calls that change the lists' joins and their history.
qx_fuzz_target(JoinSequences QX8GeneralRuntimePack3)
