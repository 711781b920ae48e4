-- Base-price library zqjjk.mdb (works classes 1 and 2).
-- DEMO CONTENT: invented prices for the demo resources; the prices differ
-- between zqjjk.mdb, zqjjk3.mdb and zqjjk4.mdb. Ships and machines are priced
-- by the shift rule from this library's labour and fuel prices, mixes from
-- their components. Percentage lines carry 0 and money lines 1 in every
-- library: neither is priced from here.

BEGIN;

-- Base prices, one row per resource code. clbh at 0 and cljj at 4 are read by
-- position; clmc, clsm and cldw take positions 1..3 in the order the library
-- grid shows them, and jj_id closes the row.
CREATE TABLE nhcl (
  clbh TEXT,                                 -- 0: resource code, 9 chars
  clmc TEXT,                                 -- 1: name
  clsm TEXT,                                 -- 2: size/grade text (grade for mixes)
  cldw TEXT,                                 -- 3: unit
  cljj REAL DEFAULT 0,                       -- 4: base price; 0 or Null counts as missing
  jj_id INTEGER DEFAULT 0                    -- 1: base price kept by the user
);

CREATE UNIQUE INDEX clbh ON nhcl (clbh);

-- Demo resources in code order (mix grades numbered 1.. without gaps);
-- the precast pile 9- 10- 1 carries jj_id 1 (price kept by the user)
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 1-  5- 1', '钢筋', 'Ⅰ级', 't', 3600, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 1- 40- 1', '铁件', NULL, 'kg', 5.2, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 1- 60- 1', '钢构件', NULL, 't', 5200, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 1- 90- 1', '金属屑', NULL, 'kg', 1.2, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 3- 22- 1', '垫板', NULL, 'm3', 1450, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 3- 75- 1', '木柴', NULL, 'kg', 0.4, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 4-  1- 4', '水泥', '32.5', 't', 330, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 4-  1- 5', '水泥', '42.5', 't', 360, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 4-  1- 8', '普通硅酸盐水泥', '32.5', 't', 320, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 4-  1- 9', '普通硅酸盐水泥', '42.5', 't', 350, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-  9- 1', '中粗砂', NULL, 'm3', 55, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-  9- 5', '中砂', NULL, 'm3', 52, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-  9- 6', '粗砂', NULL, 'm3', 50, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 10- 1', '细砂', NULL, 'm3', 45, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 49-29', '碎石', '5-20mm', 'm3', 62, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 49-30', '碎石', '最大粒径40mm', 'm3', 58, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 49-31', '碎石', '5-40mm', 'm3', 57, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 49-32', '碎石', '5-80mm', 'm3', 55, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 60- 1', '滑石粉', NULL, 'kg', 0.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 70- 1', '膨润土', NULL, 'kg', 0.6, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 71- 1', '重晶石粉', NULL, 'kg', 0.9, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-103- 5', '卵石', '5-20mm', 'm3', 50, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-103- 6', '卵石', '5-40mm', 'm3', 48, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-103- 7', '卵石', '5-80mm', 'm3', 46, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 9- 10- 1', '预制钢筋混凝土方桩', NULL, 'm3', 1150, 1);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-  8- 1', '汽油', NULL, 'kg', 6.1, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 12- 1', '重油', NULL, 'kg', 3.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 50- 1', '引气剂', '松香热聚物', 'kg', 20, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 90- 1', 'E-44环氧树脂', NULL, 'kg', 18, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 91- 1', '邻苯二甲酸二丁酯', NULL, 'kg', 9.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 92- 1', '599号聚酰胺', NULL, 'kg', 16, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 93- 1', '丙酮', NULL, 'kg', 6.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 94- 1', '促进剂', 'DMP-28', 'kg', 28, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 95- 1', '硫磺', NULL, 'kg', 1.1, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 96- 1', '石油沥青', '30号', 'kg', 3.2, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 97- 1', '减水剂', NULL, 'kg', 4.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 98- 1', '膨胀剂', NULL, 'kg', 1.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13- 99- 1', '纯碱', NULL, 'kg', 1.6, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-100- 1', '羧甲基纤维素', NULL, 'kg', 12, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-101- 1', '聚丙烯酰胺', NULL, 'kg', 14, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-102- 1', '铁铬盐', NULL, 'kg', 3.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-103- 1', '引气剂', NULL, 'kg', 22.00, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-107- 1', '萘系减水剂', 'FDN', 'kg', 6.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-108- 1', '粉煤灰', 'Ⅱ级', 't', 180, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-109- 1', '聚羧酸减水剂', NULL, 'kg', 12, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-167- 7', '柴油', '机械用', 'kg', 5.6, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('13-167- 8', '柴油', '船舶用', 'kg', 5.4, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('24- 41- 1', '水', NULL, 't', 2.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('24- 41- 4', '淡水', '船舶用', 't', 4, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('24- 53- 1', '电', NULL, 'kWh', 0.65, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('24- 79- 1', '煤', NULL, 'kg', 0.45, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 1', '普通半干硬性碎石砼', 'C15', 'm3', 152.36, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 2', '普通半干硬性碎石砼', 'C20', 'm3', 158.54, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 3', '普通半干硬性碎石砼', 'C25', 'm3', 169.08, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  3- 1', '抗冻半干硬性碎石砼', 'C25,F200', 'm3', 179.55, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 1', '普通泵送碎石砼', 'C30', 'm3', 215.13, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  7- 1', '抗冻泵送碎石砼', 'C30,F250', 'm3', 222.56, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 1', '水下灌注碎石砼', 'C25', 'm3', 224.22, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 11- 1', '高强砼（现浇）', 'C50', 'm3', 271.73, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 12- 1', '普通半干硬性碎石砼（预制）', 'C30', 'm3', 183.99, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 14- 1', '抗冻半干硬性碎石砼（预制）', 'C30,F250', 'm3', 188.18, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 16- 1', '普通泵送碎石砼（预制）', 'C35', 'm3', 224.01, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 18- 1', '抗冻泵送碎石砼（预制）', 'C35,F300', 'm3', 228.94, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 20- 1', '高强砼（预制）', 'C60', 'm3', 281.95, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 3', '水泥砂浆', 'M7.5', 'm3', 166.00, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 4', '水泥砂浆', 'M10', 'm3', 176.45, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 5', '水泥砂浆', '1:2', 'm3', 161.13, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 6', '水泥砂浆', 'M15', 'm3', 199.44, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 7', '水泥砂浆', 'M20', 'm3', 220.87, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 8', '水泥砂浆', 'M25', 'm3', 240.77, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38- 9', '水泥砂浆', 'M30', 'm3', 262.77, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38-10', '水泥砂浆', 'M35', 'm3', 284.77, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 38-11', '水泥砂浆', 'M40', 'm3', 305.41, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 39- 1', '环氧砂浆', NULL, 'm3', 14570.3, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 40- 1', '硫磺砂浆', NULL, 'm3', 1417.66, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 41- 1', '沥青砂浆', NULL, 'm3', 1214.05, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 42- 1', '钢屑砂浆', NULL, 'm3', 2357.88, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 43- 2', 'C60水泥灰浆（参）', NULL, 'm3', 606.38, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-114- 1', '钻孔灌注桩泥浆', NULL, 'm3', 146.18, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('27- 46- 1', '其他材料费', NULL, '%', 0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('27- 49- 1', '车船使用税', NULL, '元', 1, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('27- 52- 1', '混凝土拌和及运输费', NULL, '元', 1, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('27- 55- 1', '牙轮钻头摊销费', NULL, '元', 1, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('50-  1- 1', '人工', NULL, '工日', 42, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('50-  1- 2', '船员', NULL, '工日', 44, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('50-  1- 3', '司机及机械使用工', NULL, '工日', 43, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('60-  6- 7', '自航驳', '500t', '艘班', 3858.6, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('60-  7- 3', '拖轮', '294kW', '艘班', 5383.35, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('60-  7- 5', '拖轮', '441kW', '艘班', 7614.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  1- 2', '单斗挖掘机', '斗容1m3', '台班', 953.94, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  1- 8', '推土机', '75kW', '台班', 584.53, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  2- 3', '载重汽车', '5t', '台班', 403.9, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 1', '履带式起重机', '15t', '台班', 673.42, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  5-21', '混凝土搅拌机', '400L', '台班', 108.01, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  7- 5', '柴油发电机', '75kW', '台班', 1116.45, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  7- 6', '柴油发电机', '120kW', '台班', 1671.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  7- 8', '柴油发电机', '200kW', '台班', 2668.4, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70- 11- 1', '其他机械使用费', NULL, '元', 1, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70- 11-35', '其他机械费', NULL, '%', 0, 0);

-- ===== Haul and rebar rules: ships and machines of the fixed haul of quota
-- 3532 and the land haul codes (kept if already present); the 15 t crawler
-- crane of that haul stands with the crawler cranes of the chapter rules =====
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('60-  7- 9', '拖轮', '882kW', '艘班', 12880.5, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('60-  7-10', '拖轮', '1200kW', '艘班', 16420.3, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('60- 11-12', '方驳', '1000t', '艘班', 1650.4, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  2- 5', '载重汽车', '8t', '台班', 512.6, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  2- 7', '载重汽车', '12t', '台班', 689.3, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  7- 4', '柴油发电机', '50kW', '台班', 765.2, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  8-16', '交流电焊机', '30kVA', '台班', 156.4, 0);
-- ===== end of the haul and rebar block =====

-- ==== Chapter rules and coefficient dialogs: fill materials, concrete grades, crawler cranes ====
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-  1- 1', '土', NULL, 'm3', 12.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-  3- 1', '山皮土', NULL, 'm3', 16.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-  6- 1', '砂', NULL, 'm3', 38.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5- 18- 1', '砂夹石', NULL, 'm3', 34.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 5-117- 1', '砂石', NULL, 'm3', 36.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 7- 29- 1', '编织袋', NULL, '个', 0.85, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES (' 7- 37- 1', '密封膜', NULL, 'm2', 6.4, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('24- 37- 1', '塑料排水板', NULL, 'm', 1.3, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('15- 32- 2', '滤管', NULL, 'm', 4.2, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 4', '普通半干硬性碎石砼', 'C30', 'm3', 174.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 5', '普通半干硬性碎石砼', 'C35', 'm3', 180.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 6', '普通半干硬性碎石砼', 'C40', 'm3', 186.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 7', '普通半干硬性碎石砼', 'C45', 'm3', 192.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 8', '普通半干硬性碎石砼', 'C50', 'm3', 198.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1- 9', '普通半干硬性碎石砼', 'C20', 'm3', 204.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1-10', '普通半干硬性碎石砼', 'C25', 'm3', 210.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1-11', '普通半干硬性碎石砼', 'C30', 'm3', 216.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1-12', '普通半干硬性碎石砼', 'C35', 'm3', 222.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1-13', '普通半干硬性碎石砼', 'C40', 'm3', 228.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  3- 2', '抗冻半干硬性碎石砼', 'C30,F250', 'm3', 162.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  3- 3', '抗冻半干硬性碎石砼', 'C35,F300', 'm3', 168.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 2', '普通泵送碎石砼', 'C35', 'm3', 162.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 3', '普通泵送碎石砼', 'C40', 'm3', 168.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 4', '普通泵送碎石砼', 'C20', 'm3', 174.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 5', '普通泵送碎石砼', 'C25', 'm3', 180.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 6', '普通泵送碎石砼', 'C45', 'm3', 186.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5- 7', '普通泵送碎石砼', 'C50', 'm3', 192.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 2', '水下灌注碎石砼', 'C30', 'm3', 202.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 3', '水下灌注碎石砼', 'C35', 'm3', 208.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 4', '水下灌注碎石砼', 'C20', 'm3', 214.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 5', '水下灌注碎石砼', 'C15', 'm3', 220.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 6', '水下灌注碎石砼', 'C40', 'm3', 226.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9- 7', '水下灌注碎石砼', 'C30', 'm3', 232.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 1', '水下灌注卵石砼', 'C20', 'm3', 196.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 2', '水下灌注卵石砼', 'C25', 'm3', 202.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 3', '水下灌注卵石砼', 'C30', 'm3', 208.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 4', '水下灌注卵石砼', 'C35', 'm3', 214.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 5', '水下灌注卵石砼', 'C15', 'm3', 220.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 6', '水下灌注卵石砼', 'C40', 'm3', 226.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 10- 7', '水下灌注卵石砼', 'C30', 'm3', 232.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 12- 2', '普通半干硬性碎石砼（预制）', 'C35', 'm3', 162.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 12- 3', '普通半干硬性碎石砼（预制）', 'C40', 'm3', 168.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 14- 2', '抗冻半干硬性碎石砼（预制）', 'C35,F300', 'm3', 162.0, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 14- 3', '抗冻半干硬性碎石砼（预制）', 'C40,F350', 'm3', 168.0, 0);
-- The mix library's pebble, fine-sand and outside-the-list mixes, priced
-- from their components.
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  2- 1', '普通半干硬性卵石砼', 'C20', 'm3', 162.29, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 12- 4', '普通半干硬性碎石砼（预制）', 'C30', 'm3', 197.92, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 14- 4', '抗冻半干硬性碎石砼（预制）', 'C25,F200', 'm3', 185.52, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 2', '履带式起重机', '10t', '台班', 602.15, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 3', '履带式起重机', '15t', '台班', 673.42, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 4', '履带式起重机', '25t', '台班', 890.6, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 5', '履带式起重机', '30t', '台班', 1012.3, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 6', '履带式起重机', '40t', '台班', 1250.8, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 7', '履带式起重机', '50t', '台班', 1488.2, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 8', '履带式起重机', '60t', '台班', 1720.5, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3- 9', '履带式起重机', '80t', '台班', 2210.4, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3-10', '履带式起重机', '136t', '台班', 3350.9, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3-11', '履带式起重机', '150t', '台班', 3720.6, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('70-  3-12', '履带式起重机', '250t', '台班', 5480.3, 0);
-- ==== end of the chapter rules block ====

-- ===== Ready-mixed concrete: the eleven families 26-116..26-126, their mixes
-- numbered 1..n without gaps (the chooser forms mix k's code from its place) =====
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-116- 1', '普通半干硬性碎石砼（商品）', 'C20', 'm3', 298.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-116- 2', '普通半干硬性碎石砼（商品）', 'C25', 'm3', 307.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-116- 3', '普通半干硬性碎石砼（商品）', 'C30', 'm3', 315.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-116- 4', '普通半干硬性碎石砼（商品）', 'C35', 'm3', 324.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-117- 1', '普通半干硬性卵石砼（商品）', 'C20', 'm3', 292.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-117- 2', '普通半干硬性卵石砼（商品）', 'C25', 'm3', 300.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-117- 3', '普通半干硬性卵石砼（商品）', 'C30', 'm3', 309.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 1', '抗冻半干硬性碎石砼（商品）', 'C25,F150', 'm3', 318.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 2', '抗冻半干硬性碎石砼（商品）', 'C25,F200', 'm3', 326.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 3', '抗冻半干硬性碎石砼（商品）', 'C30,F150', 'm3', 335.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 4', '抗冻半干硬性碎石砼（商品）', 'C30,F200', 'm3', 343.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 5', '抗冻半干硬性碎石砼（商品）', 'C30,F250', 'm3', 352.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 6', '抗冻半干硬性碎石砼（商品）', 'C35,F200', 'm3', 360.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 7', '抗冻半干硬性碎石砼（商品）', 'C35,F250', 'm3', 369.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 8', '抗冻半干硬性碎石砼（商品）', 'C35,F300', 'm3', 377.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118- 9', '抗冻半干硬性碎石砼（商品）', 'C40,F250', 'm3', 386.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-118-10', '抗冻半干硬性碎石砼（商品）', 'C40,F300', 'm3', 394.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-119- 1', '抗冻半干硬性卵石砼（商品）', 'C25,F200', 'm3', 312.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-119- 2', '抗冻半干硬性卵石砼（商品）', 'C30,F250', 'm3', 320.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-120- 1', '普通泵送碎石砼（商品）', 'C25', 'm3', 335.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-120- 2', '普通泵送碎石砼（商品）', 'C30', 'm3', 343.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-120- 3', '普通泵送碎石砼（商品）', 'C35', 'm3', 352.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-121- 1', '普通泵送卵石砼（商品）', 'C25', 'm3', 328.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-121- 2', '普通泵送卵石砼（商品）', 'C30', 'm3', 336.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-122- 1', '抗冻泵送碎石砼（商品）', 'C30,F250', 'm3', 352.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-122- 2', '抗冻泵送碎石砼（商品）', 'C35,F300', 'm3', 360.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-123- 1', '抗冻泵送卵石砼（商品）', 'C30,F250', 'm3', 346.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-124- 1', '水下灌注碎石砼（商品）', 'C25', 'm3', 360.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-124- 2', '水下灌注碎石砼（商品）', 'C30', 'm3', 368.50, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-125- 1', '水下灌注卵石砼（商品）', 'C25', 'm3', 354.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-126- 1', '高强砼（商品）', 'C50', 'm3', 420.00, 0);
INSERT OR IGNORE INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-126- 2', '高强砼（商品）', 'C60', 'm3', 428.50, 0);
-- ===== end of the ready-mixed concrete block =====

-- The self-compiled demo concrete of the mix library.
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  1-20', '(补)普通半干硬性碎石砼', 'C30', '方', 270.485, 0);
COMMIT;
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  3-20', '(补)抗冻半干硬性碎石砼', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  5-20', '(补)普通泵送碎石砼', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  7-20', '(补)抗冻泵送碎石砼', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26-  9-20', '(补)水下灌注碎石砼', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 11-20', '(补)高强砼（现浇）', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 12-20', '(补)普通半干硬性碎石砼（预制）', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 14-20', '(补)抗冻半干硬性碎石砼（预制）', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 16-20', '(补)普通泵送碎石砼（预制）', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 18-20', '(补)抗冻泵送碎石砼（预制）', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 20-20', '(补)高强砼（预制）', 'C30', '方', 270.485, 0);
INSERT INTO nhcl (clbh, clmc, clsm, cldw, cljj, jj_id) VALUES ('26- 16-5', '(补)普通泵送碎石砼', 'C40,粒径:40mm', '方', 282.77, 0);

-- The layout version (filelayout) the file and every copy of it carries.
PRAGMA user_version = 1;
