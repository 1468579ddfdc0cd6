// The player's silhouette squash: one static mesh, textured, darkened towards black.
technique TShader

common <<<
uniform mat4 g_mWVP;
uniform sampler2D g_texSrc;
uniform float g_fBlackRatio;
>>>

pass 0
vertex <<<
void main() {
    gl_Position = ToTarget(g_mWVP * vec4(inPosition.xyz, 1.0));
    diffuse = inDiffuse;
    texel0 = inTexel0;
}
>>>
fragment <<<
void main() {
    vec4 colour = texture(g_texSrc, texel0) * diffuse;
    if (floor(colour.a * 255.0 + 0.5) == 0.0) discard;
    fragment = vec4(mix(colour.rgb, vec3(0.0), clamp(g_fBlackRatio, 0.0, 1.0)), colour.a);
}
>>>
