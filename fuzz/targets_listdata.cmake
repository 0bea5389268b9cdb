# The fuzz targets of the list data model's own stream forms: a category's conditions.
qx_fuzz_target(ConditionStream QX8GeneralRuntimePack3)
