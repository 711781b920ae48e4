-- Resource-type library (gljcxk.mdb), read only.
-- DEMO CONTENT: the types and groups of the demo resources.

BEGIN;

-- Resource types. Types 100 and above are listed in stored order, which is
-- the order of the ship and machine code groups in the type list: 60-1..60-12,
-- 70-1..70-7, 70-11, 70-8..70-10.
CREATE TABLE gljmc1 (
  gljlxbh1 INTEGER DEFAULT 0,                -- type number 0..255
  gljlxmc1 TEXT                              -- type name
);

CREATE UNIQUE INDEX gljlxbh1 ON gljmc1 (gljlxbh1);

-- Labour and material groups.
CREATE TABLE gljtab (
  gljbh TEXT,                                -- group code = first six chars of member codes
  gljmc TEXT                                 -- group name
);

-- Opened with gljmc1 and never read; its columns mirror gljmc1.
CREATE TABLE gljmc2 (
  gljlxbh2 INTEGER DEFAULT 0,                -- opened with gljmc1, never read
  gljlxmc2 TEXT
);

-- Every type number the demo codes produce (types 0..99 by the first two
-- characters of a code, 100.. ships and machines)
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (0, '其他');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (1, '钢材');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (3, '木材');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (4, '水泥');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (5, '砂石料');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (7, '土工材料');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (9, '混凝土制品');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (13, '油料及化工材料');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (15, '管材');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (24, '水电燃料');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (26, '混凝土及砂浆');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (27, '其他费用');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (50, '人工');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (100, '挖泥船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (101, '打桩船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (102, '起重船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (103, '混凝土搅拌船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (104, '运输船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (105, '驳船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (106, '拖轮');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (107, '交通船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (108, '测量船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (109, '潜水船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (110, '抛石船');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (111, '其他船舶');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (112, '土石方机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (113, '运输机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (114, '起重机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (115, '桩工机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (116, '混凝土机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (117, '加工机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (118, '动力机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (122, '其他机械费');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (119, '焊接机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (120, '泵类机械');
INSERT INTO gljmc1 (gljlxbh1, gljlxmc1) VALUES (121, '其他机械');

INSERT INTO gljtab (gljbh, gljmc) VALUES (' 1-  5', '钢筋');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 1- 40', '铁件');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 1- 60', '钢构件');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 1- 90', '金属屑');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 3- 22', '垫板');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 3- 75', '木柴');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 4-  1', '水泥');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5-  1', '土');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5-  3', '山皮土');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5-  6', '砂');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5-  9', '中粗砂');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5- 10', '细砂');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5- 18', '砂夹石');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5- 49', '碎石');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5- 60', '滑石粉');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5- 70', '膨润土');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5- 71', '重晶石粉');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5-103', '卵石');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 5-117', '砂石');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 7- 29', '编织袋');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 7- 37', '密封膜');
INSERT INTO gljtab (gljbh, gljmc) VALUES (' 9- 10', '预制钢筋混凝土方桩');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-  8', '汽油');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 12', '重油');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 50', '引气剂（松香热聚物）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 90', 'E-44环氧树脂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 91', '邻苯二甲酸二丁酯');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 92', '599号聚酰胺');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 93', '丙酮');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 94', '促进剂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 95', '硫磺');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 96', '石油沥青');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 97', '减水剂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 98', '膨胀剂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13- 99', '纯碱');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-100', '羧甲基纤维素');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-101', '聚丙烯酰胺');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-102', '铁铬盐');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-103', '引气剂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-107', '萘系减水剂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-108', '粉煤灰');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-109', '聚羧酸减水剂');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('13-167', '柴油');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('15- 32', '滤管');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('24- 37', '塑料排水板');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('24- 41', '水');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('24- 53', '电');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('24- 79', '煤');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-  1', '普通半干硬性碎石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-  2', '普通半干硬性卵石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-  3', '抗冻半干硬性碎石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-  5', '普通泵送碎石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-  7', '抗冻泵送碎石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-  9', '水下灌注碎石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 10', '水下灌注卵石砼');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 11', '高强砼（现浇）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 12', '普通半干硬性碎石砼（预制）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 14', '抗冻半干硬性碎石砼（预制）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 16', '普通泵送碎石砼（预制）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 18', '抗冻泵送碎石砼（预制）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 20', '高强砼（预制）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 38', '水泥砂浆');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 39', '环氧砂浆');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 40', '硫磺砂浆');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 41', '沥青砂浆');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 42', '钢屑砂浆');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26- 43', 'C60水泥灰浆（参）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-114', '钻孔灌注桩泥浆');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-116', '普通半干硬性碎石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-117', '普通半干硬性卵石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-118', '抗冻半干硬性碎石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-119', '抗冻半干硬性卵石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-120', '普通泵送碎石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-121', '普通泵送卵石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-122', '抗冻泵送碎石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-123', '抗冻泵送卵石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-124', '水下灌注碎石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-125', '水下灌注卵石砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('26-126', '高强砼（商品）');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('27- 46', '其他材料费');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('27- 49', '车船使用税');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('27- 52', '混凝土拌和及运输费');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('27- 55', '牙轮钻头摊销费');
INSERT INTO gljtab (gljbh, gljmc) VALUES ('50-  1', '人工');

COMMIT;
