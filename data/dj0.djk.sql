-- A demo unit-price file of region 0, generated from the template with the
-- template's demo prices. The first start copies it into the user's own
-- folder with the libraries, so a fresh build can create projects at once;
-- the unit-price library window is where real region files are made.
.read zqjgk.mdb.sql
INSERT INTO dqsm (djbh, dqsm) VALUES (0, '示例地区');
